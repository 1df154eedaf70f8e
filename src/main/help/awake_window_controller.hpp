#pragma once
// The help's intro panel: a welcome over the pages, for the main scenario only.
#include "engine/component.hpp"

namespace Yorrel::Scene::Main::Help {

class AwakeWindowController : public engine::Component {
public:
    /// The panel's button: on to the pages.
    void OnClick();
    void Start() override;
};

}  // namespace Yorrel::Scene::Main::Help
