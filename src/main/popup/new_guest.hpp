#pragma once
// A character's first visit: the character at mood 1, their name and profile.
#include <string>

#include "main/popup/popup_controller.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Yorrel::Scene::Main::Event::Popup {

class NewGuest : public PopupController {
public:
    engine::Ref<engine::Image> _guestImage;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _detailText;
    int _guestId = 0;
    /// Name and profile in the language of the moment the popup was made.
    std::string _title;
    std::string _detail;

    void Show() override;
};

}  // namespace Yorrel::Scene::Main::Event::Popup
