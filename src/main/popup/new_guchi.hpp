#pragma once
// A complaint heard for the first time: its title in the frame of its balloon kind, the
// guest at the complaint's mood, and the complaint itself. Showing it refreshes the
// diary's unread mark, so a new diary entry lights the badge now and not at the tap.
#include "main/popup/data/guchi_data.hpp"
#include "main/popup/popup_controller.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Yorrel::Scene::Main::Event::Popup {

class NewGuchi : public PopupController {
public:
    engine::Ref<engine::Image> _guestImage;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _detailText;
    engine::Ref<engine::Image> _titleFrameImage;
    Data::GuchiData _data;

    void Show() override;
};

}  // namespace Yorrel::Scene::Main::Event::Popup
