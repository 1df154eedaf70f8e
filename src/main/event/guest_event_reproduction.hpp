#pragma once
// Replays a farewell conversation in the guest book: the guest's standing picture and the
// lines of guest and keeper, one page per tap, over the book. Unlike the stall's
// conversation it leaves the clock running and fades on the scaled clock.
#include "data/entity/pop_level.hpp"
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Image;
class Object;
}  // namespace engine

namespace Yorrel::Scene::Main::Event::Guest {

class GuestEventReproduction : public engine::Component {
public:
    static constexpr float CONVERSATION_APPEARANCE_TIME = 0.65f;

    /// Speech windows, each with an opacity group and a child "Text".
    engine::Ref<engine::Object> _guestWindowObj;
    engine::Ref<engine::Object> _oyajiWindowObj;
    /// The replay's canvas (faded in and out, inactive when done).
    engine::Ref<engine::Object> _eventCanvas;
    /// The guest's standing picture.
    engine::Ref<engine::Image> _guestImage;

    /// Starts the replay of conversation guestId × 100 + guchiId with the picture for popLv.
    void StartExitEvent(int guestId, int guchiId, Json::Entity::PopLevel popLv);
    /// The tap: the next line, or the end after the last one. Nothing once it is ending.
    void NextPageExitEvent();

    /// Ends the replay now, as after its last page (the back key).
    void EndExitEvent();
    /// Shown and not yet ending: it takes the back key.
    bool IsPlaying() const;

    int PageIndex() const { return _pageIndex; }
    bool IsExitStart() const { return _isExitStart; }

private:
    void ShowGuest(Json::Entity::PopLevel level);

    int _guestId = 0;
    int _guchiId = 0;
    int _pageIndex = 0;
    bool _isExitStart = false;
};

/// The replay view under `parent` (a full-screen canvas, inactive until started), with a
/// full-screen tap area "TapArea" that turns the pages.
GuestEventReproduction& BuildGuestEventReproduction(engine::Object& parent);

}  // namespace Yorrel::Scene::Main::Event::Guest
