#pragma once
// A request for the ending scene: what it shows, the music it plays and what runs when the
// player leaves. Handed over through IntentManager under "Ending".
#include <functional>
#include <memory>
#include <string>

#include "app/sound_manager.hpp"
#include "engine/texture.hpp"

namespace Yorrel::Scene::Ending {

struct Intent {
    /// Shown before the still; empty: not shown.
    std::string MessageBeforeStill;
    /// Shown after the still; empty: not shown.
    std::string MessageAfterStill;
    bool EnableFadeIn = false;
    bool EnableFadeOut = false;
    /// Null: the template's picture stays. The path names the picture asked for, whether
    /// or not it could be loaded.
    std::shared_ptr<engine::Sprite> Background;
    std::string BackgroundPath;
    std::shared_ptr<engine::Sprite> StillImage;
    std::string StillImagePath;
    SoundManager::BGM BgmId = SoundManager::BGM::Main;
    /// The first-launch opening story.
    bool IsProlog = false;
    /// Runs once the player has left, before the scene unloads.
    std::function<void()> CallbackComplete;
};

}  // namespace Yorrel::Scene::Ending
