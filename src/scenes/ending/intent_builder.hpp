#pragma once
// Puts together ending-scene requests: the opening story or one ending of the playing
// scenario, texts in the current language.
#include <functional>

#include "scenes/ending/intent.hpp"

namespace Yorrel::Scene::Ending {

class IntentBuilder {
public:
    static constexpr const char* BACKGROUND_IMAGE = "Common/Textures/bg/bg04_01";
    static constexpr const char* ENDING_BG_FORMAT = "Common/Textures/bg/ending{0:D2}";
    /// Added to an ending id of the additional scenario to name its still.
    static constexpr int ENDING_ADD_IMAGE_ID = 100;

    /// The opening story ("OPENING_TEXT") over the ending background, with EndingNormal.
    IntentBuilder& SetOpening();
    /// Ending `id` of the loaded master data: its two texts around its still, its music.
    /// An id the master data lacks is logged and leaves the texts and music unset.
    IntentBuilder& SetEnding(int id);
    IntentBuilder& SetFadeIn(bool enable);
    IntentBuilder& SetFadeOut(bool enable);
    IntentBuilder& SetIsProloge(bool isProlog);
    IntentBuilder& SetCallbackComplete(std::function<void()> callback);
    const Intent& GetIntent() const { return _intent; }

    /// The still's resource path for ending `id` in scenario `scenarioId`.
    static std::string StillImagePath(int id, int scenarioId);

private:
    Intent _intent;
};

}  // namespace Yorrel::Scene::Ending
