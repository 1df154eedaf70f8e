#pragma once
// What taking a balloon does: the price onto the guest's bill, the complaint counted as
// heard (announced the first time), familiarity, and the hop and fly-away.
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "main/balloon/balloon_data.hpp"

namespace Yorrel::SaveData {
class SaveManager;
}
namespace Yorrel::Scene::Main::Guest {
class GuestViewManager;
}

namespace Yorrel::Scene::Main::Balloon {

class BalloonController;

class BalloonTapController : public engine::Component {
public:
    void OnTapNormal(const BalloonData& data);
    void OnTapSpoiled(const BalloonData& data);
    /// Registers a complaint heard for the first time (and announces it).
    void Regist(const BalloonData& data);
    /// Starts the fly-away: no more collisions or touches, hop, sound.
    void OnChatched();
    void MoveUp();
    void MoveDown();
    void Fadeout();
    void destroy();

    void Awake() override;

private:
    Guest::GuestViewManager* FindGuestViewManager();

    engine::Ref<Guest::GuestViewManager> _guestViewManager;
    engine::Ref<BalloonController> _controller;
};

}  // namespace Yorrel::Scene::Main::Balloon
