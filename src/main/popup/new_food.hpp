#pragma once
// A food released for buying: its plate picture, name and description.
#include <string>

#include "main/popup/popup_controller.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Yorrel::Scene::Main::Event::Popup {

class NewFood : public PopupController {
public:
    engine::Ref<engine::Image> _odenImage;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _detailText;
    int _foodId = 0;
    std::string _title;
    std::string _detail;

    void Show() override;
};

}  // namespace Yorrel::Scene::Main::Event::Popup
