#pragma once
// The menu pages the stall's menu entries open, by page kind. Each page's own code
// registers its template; an entry whose page is not registered opens nothing.
#include <functional>

#include "app/scene_holder.hpp"

namespace engine {
class Object;
}

namespace Yorrel::UI {

class PageTemplates {
public:
    /// Builds a page under `parent` and returns its root.
    using Template = std::function<engine::Object&(engine::Object* parent)>;

    /// Makes `build` the page of `scene`, replacing an earlier one.
    static void Register(SceneHolder::GameScene scene, Template build);
    /// The page of `scene`, or null while none is registered.
    static const Template* Find(SceneHolder::GameScene scene);
    /// Forgets every page (tests).
    static void Clear();
};

}  // namespace Yorrel::UI
