#pragma once
// One page of the catalogue: a food's picture, name and description.
#include <memory>
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace Yorrel::Scene::Food {

class OdenFrameController : public engine::Component {
public:
    engine::Ref<engine::Image> odenImage;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> detailText;

    /// Shows the picture at its own size; none hides the picture.
    void SetOdenSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetTitle(const std::string& title);
    void SetDetail(const std::string& detail);
};

}  // namespace Yorrel::Scene::Food
