/*
 * Lays out the Main scene: Build creates the stall on a canvas with sorting order 0, an upper
 * canvas with order 10 and a manager object, then runs the builders collected by AddMainScenePart.
 * Those builders receive references to objects that already exist, so they can attach to them at
 * once. A part has to be added before a build to appear in it, and the list is kept for later
 * builds.
 */
#include "main/main_scene.hpp"

#include <vector>

#include "app/game_manager.hpp"
#include "app/main_app_event_handler.hpp"
#include "app/scene_holder.hpp"
#include "app/services.hpp"
#include "engine/object.hpp"
#include "engine/texture.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "main/balloon/balloon_layer_builder.hpp"
#include "main/clock/game_timer.hpp"
#include "main/coin/coin_controller.hpp"
#include "main/coin/coin_screen.hpp"
#include "main/guest/guest_area_builder.hpp"
#include "main/oden/oden_gauge_controller.hpp"
#include "main/oden/oden_screen.hpp"
#include "services/local_notification.hpp"

namespace Yorrel::Scene::Main {
using namespace engine;

namespace {
// A function-local static is constructed on the first call, so parts can be added even during
// static initialization of other files.
std::vector<MainScenePartBuilder>& Parts() {
    static std::vector<MainScenePartBuilder> parts;
    return parts;
}

constexpr Vec2 kCanvas{720, 1280};

/// The counter's front, cut from the background and drawn over the seated guests so their
/// lower edge disappears behind it (rows 770-900 of the picture).
void CounterFront(Object& parent, const std::shared_ptr<Texture>& bg) {
    Object& o = Object::Create("CounterFront", &parent);
    o.size = {720, 130};
    // Picture rows 770 to 900 have their middle 835 below the top, and the canvas centre is 640
    // below it, so y = 640 - 835 = -195.
    o.position = {0, 640 - 835};
    auto& img = o.AddComponent<Image>();
    img.raycastTarget = false;
    if (bg) {
        auto s = std::make_shared<Sprite>();
        s->texture = bg;
        s->rect = {0, 770, 720, 130};
        img.sprite = s;
    }
}

void Build(engine::Scene&) {
    Object::Create("StaticServicesGuard").AddComponent<StaticServicesGuard>();

    Object& holder = Object::Create("SceneHolder");
    holder.AddComponent<SceneHolder>().scene = SceneHolder::GameScene::Main;

    // The stall itself.
    Object& canvas = Object::Create("MainCanvas");
    canvas.size = kCanvas;
    canvas.AddComponent<Canvas>().sortingOrder = 0;
    Object& tabs = Object::Create("TabCanvasLayer", &canvas);
    tabs.size = kCanvas;
    Object& mainView = Object::Create("MainView", &tabs);
    mainView.size = kCanvas;
    // Loaded once and shared: the background shows the whole picture, CounterFront a strip of it.
    auto bgTexture = Texture::Load("Common/Textures/bg/main_bg");
    {
        Object& bg = Object::Create("Background", &mainView);
        bg.size = kCanvas;
        auto& img = bg.AddComponent<Image>();
        img.raycastTarget = false;
        if (bgTexture)
            img.sprite = Sprite::FromTexture(bgTexture);
        else
            bg.AddComponent<ColorRect>().color = Color::Hex(0x1d2340);
    }
    // The order matters: the guests come first so that the counter front covers their lower part,
    // and the pot follows both.
    Guest::BuildGuestArea(mainView);
    CounterFront(mainView, bgTexture);
    Oden::BuildPotArea(mainView);
    Oden::BuildStockGauge(mainView);
    Object& balloons = Balloon::BuildBalloonLayer(mainView);
    Object& money = Systems::Coin::BuildMoneyDisplay(mainView);
    // Coins fly from the counter up to the money display.
    Object& payFrom = Object::Create("CoinFrom", &mainView);
    // Has no graphic and only marks where the coins start. Like the money display, it must exist
    // before the coin fly is built.
    payFrom.position = {0, -200};
    payFrom.size = {120, 40};
    Systems::Coin::BuildCoinFly(mainView, payFrom, money);
    (void)balloons;

    // Over everything: popups, menus, the back-key menu.
    Object& top = Object::Create("TopCanvas");
    top.size = kCanvas;
    top.AddComponent<Canvas>().sortingOrder = 10;
    Object& popups = Object::Create("PopupLayer", &top);
    popups.size = kCanvas;

    Object& gmObject = Object::Create("GameManager");
    auto& gm = gmObject.AddComponent<GameManager>();
    gm._tabCanvasLayerTransform = Ref<Object>(&tabs);
    gm._popupLayer = Ref<Object>(&popups);
    // Handed to GameManager as steps, with the coins ahead of the gauge.
    gm._systemInitializer.steps = {
        [] { Systems::Coin::CoinController::Initialize(); },
        [] {
            using Systems::OdenGauge::OdenGaugeController;
            using Halvo::Notification::LocalNotification;
            OdenGaugeController::Initialize();
            // Both hooks are set in the step itself, because ResetClassState clears them.
            OdenGaugeController::scheduleNotification = &LocalNotification::AddLocalNotification;
            OdenGaugeController::cancelNotification = &LocalNotification::CancelLocalNotification;
        }};
    gmObject.AddComponent<GameTimer>();
    gmObject.AddComponent<GamePlayTimer>();
    gmObject.AddComponent<MainAppEventHandler>();

    const MainSceneParts parts{mainView, top, gmObject};
    for (MainScenePartBuilder b : Parts()) b(parts);
}
}  // namespace

// Duplicates are kept: a builder added twice runs twice in each build.
void AddMainScenePart(MainScenePartBuilder builder) { Parts().push_back(builder); }

void RegisterMainScene() {
    World::Get().RegisterScene(SceneNames::Main, Build);
    // Called at registration and not in Build, so building the scene again does not repeat it.
    GameTimer::DriveAutoSave();
}

}  // namespace Yorrel::Scene::Main
