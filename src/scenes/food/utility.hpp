#pragma once
// The catalogue's picture of a food.
#include <memory>
#include <string>

namespace engine {
struct Sprite;
}

namespace Yorrel::Scene::Food {

class Utility {
public:
    /// {0}: the food id.
    static constexpr const char* ODEN_RESOURCE = "Common/Textures/oden/od2_01_{0:D2}";

    static std::string OdenSpritePath(int odenId);
    /// Null (logged by the loader) when the picture is missing.
    static std::shared_ptr<engine::Sprite> GetOdenSprite(int odenId);
};

}  // namespace Yorrel::Scene::Food
