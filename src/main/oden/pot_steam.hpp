#pragma once
// One steam puff: appears at a random spot above the pot, rises and grows for ten
// seconds while fading in and then out, and removes itself. Runs on the scaled clock, so
// it pauses while a guest event has stopped the game.
#include "engine/component.hpp"

namespace Yorrel::Scene::Main::PotStream {

class PotSteam : public engine::Component {
public:
    /// Seconds of the rise (and of the puff's life).
    static constexpr float ANIME_TIME = 10.0f;
    static constexpr float FADE_IN_TIME = 2.5f;
    static constexpr float FADE_OUT_TIME = 7.5f;
    /// How far below its place the puff starts.
    static constexpr float RISE = 80.0f;

    void Awake() override;
    /// After the fade-in: fade out, then CompleteHandler().
    void FadeOut();
    /// Removes the puff.
    void CompleteHandler();

private:
    float Alpha() const;
    void SetAlpha(float a);
};

}  // namespace Yorrel::Scene::Main::PotStream
