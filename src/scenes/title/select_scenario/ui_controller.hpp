#pragma once
// The scenario selection, a canvas over the title with one button per scenario; the back
// key or the close button closes it.
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Object;
}

namespace Yorrel::Scene::SelectScenario {

class UIController : public engine::Component {
public:
    /// The object whose children are the scenario buttons.
    engine::Ref<engine::Object> scenarioButtonParents;

    void OnClickCloseButton();
    /// After every other update, so an open language canvas or menu answers the key first.
    void LateUpdate() override;
};

}  // namespace Yorrel::Scene::SelectScenario
