#pragma once
// A guest's new familiarity level: the guest as they look at that level, their name and
// a line about the change.
#include "main/popup/popup_controller.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Yorrel::Scene::Main::Event::Popup {

class LevelUp : public PopupController {
public:
    engine::Ref<engine::Image> _guestImage;
    engine::Ref<engine::Text> _nameText;
    int _guestId = 0;
    /// The new level, 1 to 4.
    int _level = 1;
    engine::Ref<engine::Text> _message;

    void Show() override;
};

}  // namespace Yorrel::Scene::Main::Event::Popup
