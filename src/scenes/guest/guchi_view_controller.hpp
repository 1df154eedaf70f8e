#pragma once
// The complaint view over a guest's details: the guest's standing picture, the
// complaint's title and its whole text.
#include <memory>
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace Yorrel::Scene::Guest {

class GuchiViewController : public engine::Component {
public:
    engine::Ref<engine::Image> charaTilt;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> detail;

    /// The close button: the picture is let go and the view hidden.
    void Close();
    /// At the picture's own size; null clears it.
    void SetCharacterTilt(std::shared_ptr<engine::Sprite> sprite);
    void SetTitle(const std::string& text);
    void SetDetail(const std::string& text);
    void Show();
    bool IsShown() const;
};

}  // namespace Yorrel::Scene::Guest
