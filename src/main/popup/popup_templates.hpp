#pragma once
// The layouts of the four discovery popups: a dimmed screen, the popup frame with its
// unfolding heading, the pictures and texts of the kind, and a close button named
// "PopupCloseButton" (the only one on screen while a popup is shown).
namespace engine {
class Object;
}

namespace Yorrel::Scene::Main::Event::Popup {

class PopupTemplates {
public:
    static constexpr const char* CLOSE_BUTTON = "PopupCloseButton";

    static engine::Object& Guest(engine::Object* parent);
    static engine::Object& Guchi(engine::Object* parent);
    static engine::Object& Food(engine::Object* parent);
    static engine::Object& LevelUp(engine::Object* parent);
};

}  // namespace Yorrel::Scene::Main::Event::Popup
