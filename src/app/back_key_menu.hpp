#pragma once
// A small yes/no confirmation (return to the title from the stall).
#include <functional>
#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"

namespace Yorrel {

class BackKeyMenu : public engine::Component {
public:
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Button> _yes;
    engine::Ref<engine::Button> _no;

    /// Sets the question and adds `action` to the Yes button.
    void SetBackKeyMenu(const std::string& text, std::function<void()> action);
    void OnClickYes();
    void OnClickNo();

    void Awake() override;

    /// The menu's template: a dimmed full screen with a panel, the text and two buttons.
    static engine::Object& Create(engine::Object* parent);
};

}  // namespace Yorrel
