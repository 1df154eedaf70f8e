#pragma once
// The ingredient pictures in the pot: one picture per slot, hidden when it has nothing
// to show (or its picture is missing).
#include <memory>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "main/oden/oden_state.hpp"

namespace engine {
class Image;
class Object;
struct Sprite;
}  // namespace engine

namespace Yorrel::Scene::Main::Oden {

class OdenPotViewer : public engine::Component {
public:
    /// The slot container: its children, in child order, are the slot pictures.
    engine::Ref<engine::Object> _odenPotParent;

    /// Collects the slot pictures and follows the slot changes for this viewer's lifetime.
    void Initialize();
    /// Fresh and sinking slots get the ingredient's picture; the others none.
    void UpdateOdenImage(engine::Image* image, OdenState state, int foodId);
    /// "Common/Textures/oden/od1_{foodId:D2}_{01 fresh | 02 sinking}", or null when missing.
    static std::shared_ptr<engine::Sprite> GetPotFoodSprite(int foodId, bool isSinking);

private:
    std::vector<engine::Ref<engine::Image>> _odenPotImages;
    bool _initialized = false;
};

}  // namespace Yorrel::Scene::Main::Oden
