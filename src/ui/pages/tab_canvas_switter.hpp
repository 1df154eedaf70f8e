#pragma once
// One per menu entry of the stall: opens its menu page over the main view, with the dark
// "BackgroundCanvas" behind it for as long as the page is open.
#include <functional>

#include "app/scene_holder.hpp"
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace Yorrel::UI {

class TabCanvasSwitter : public engine::Component {
public:
    static constexpr const char* BACKGROUND_CANVAS = "BackgroundCanvas";

    /// The layer that receives pages (the game manager's page layer); "BackgroundCanvas"
    /// is somewhere below it.
    engine::Ref<engine::Object> _tabCanvasObj;
    /// The page this entry opens. Left empty, the page registered for `page` is used.
    std::function<engine::Object&(engine::Object* parent)> _canvasTemplate;
    SceneHolder::GameScene page = SceneHolder::GameScene::Main;

    /// The entry's button handler. Does nothing (logged) while the entry has no page.
    void OnLoadPage();
    /// A menu page is in the layer, opening, open or closing.
    bool IsPageOpen() const;

    void Start() override;

private:
    engine::Object* FindBackground() const;
    engine::Ref<engine::Object> _backgroundCanvas;
};

}  // namespace Yorrel::UI
