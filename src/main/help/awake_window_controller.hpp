#pragma once
// The help's intro panel: a welcome over the pages, for the main scenario only.
#include "engine/component.hpp"

namespace Yorrel::Scene::Main::Help {

class AwakeWindowController : public engine::Component {
public:
    /// The panel's button: on to the pages.
    void OnClick();
    /// Decided as soon as the panel exists, so it never shows for a frame where it should not.
    void Awake() override;
};

}  // namespace Yorrel::Scene::Main::Help
