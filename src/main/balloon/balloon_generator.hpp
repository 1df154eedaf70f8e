#pragma once
// Creates balloons from the balloon template inside the balloon layer.
#include <functional>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"

namespace Yorrel::Scene::Main::Balloon {

class BalloonController;

class BalloonGenerator : public engine::Component {
public:
    /// Builds one balloon object (with all its companions) under the given parent.
    std::function<engine::Object&(engine::Object& parent)> _balloonTemplate;
    engine::Ref<engine::Object> _balloonLayer;

    /// A new balloon: pos is a canvas point; a restored one (isRestore) takes pos as its
    /// position inside the layer. Null when the template or the layer is missing.
    BalloonController* GenerateBalloon(engine::Vec2 pos, int guestId, int guchiId, int potPrice,
                                       int price, float restoreTime, bool isRestore);

    /// Where a new balloon goes (layer space): `desired` (kept inside the layer) while no
    /// balloon in `others` covers much of it; else the spot of the layer that overlaps the
    /// others least, above the guests' faces where that costs little, near `desired`.
    /// Several risen at once (the catch-up) thus spread instead of piling up.
    static engine::Vec2 SpreadPosition(engine::Vec2 desired,
                                       const std::vector<engine::Vec2>& others,
                                       engine::Vec2 layerSize, engine::Vec2 balloonSize);
};

}  // namespace Yorrel::Scene::Main::Balloon
