#pragma once
// On the main screen: opens the help on the very first launch, and gives a scenario
// entered for the first time afterwards its starting stock without one. Acts once.
#include <functional>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Object;
}

namespace Yorrel::Scene::Main::Help {

class HelpPopupChecker : public engine::Component {
public:
    std::function<engine::Object&(engine::Object* parent)> _helpTemplate;
    /// Where the window goes (the screen's top layer); the scene's top level when empty.
    engine::Ref<engine::Object> _helpParent;

    void Start() override;
};

}  // namespace Yorrel::Scene::Main::Help
