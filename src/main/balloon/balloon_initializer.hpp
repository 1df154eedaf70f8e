#pragma once
// Fills a balloon's data from its complaint: kind, weight, price, look and sound, and
// whether it is a hidden farewell line.
#include <optional>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "main/balloon/balloon_data.hpp"

namespace Yorrel::Scene::Main::Balloon {

class BalloonController;
class BalloonViewer;

class BalloonInitializer : public engine::Component {
public:
    /// price ≤ 0: a new balloon priced potPrice (with its sound); above 0: a restored one
    /// keeping price. None when the character has no such complaint.
    std::optional<BalloonData> Initialize(int guestId, int guchiId, int potPrice, int price,
                                          float totalTime);

    void Awake() override;

private:
    /// Makes the balloon invisible, still and untouchable.
    void HideAsFarewellLine();

    engine::Ref<BalloonController> _controller;
    engine::Ref<BalloonViewer> _viewer;
};

}  // namespace Yorrel::Scene::Main::Balloon
