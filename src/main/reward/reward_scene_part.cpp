/*
 * Builds the objects of the reward offer and wires them together by function pointers.
 * Registration hands BuildPart to the main scene; BuildPart makes the fever layer and the button,
 * and gives the button BuildRewardDialog as its template. The dialog in turn carries BuildFever,
 * which RewardPopup calls after a rewarded video, so dialog and fever are made on demand rather
 * than with the scene.
 */
#include "main/reward/reward_scene_part.hpp"

#include "app/ui_kit.hpp"
#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "main/fever/fever_guchi_popup.hpp"
#include "main/main_scene.hpp"
#include "main/reward/reward_button.hpp"
#include "main/reward/reward_popup.hpp"

namespace Yorrel::Scene::Main::Reward {
using namespace engine;

namespace {
constexpr const char* BUTTON_PICTURE = "Common/Textures/ui/btn_reward";
constexpr const char* DIALOG_PICTURE = "Common/Textures/reward/reward_dialog";
constexpr const char* FEVER_PICTURE = "Common/Textures/reward/fever_banner";
constexpr const char* MONEY_PICTURE = "Common/Textures/reward/fever_money";
constexpr Vec2 kCanvas{720, 1280};

void BuildPart(const MainSceneParts& parts) {
    World::BuildScope scope;
    Object& mainView = parts.mainView;

    // The fever's banner lies over the stall and its balloons, under the menu pages.
    Object& fever = Object::Create("FeverLayer", &mainView);
    fever.size = kCanvas;

    Button& button =
        UiKit::IconButton(mainView, "RewardBtn", BUTTON_PICTURE, {-292, 580}, {104, 104});
    Object& o = button.GetObject();
    o.AddComponent<CanvasGroup>();
    auto& reward = o.AddComponent<RewardButton>();
    // The layer is looked up under the top canvas, while the button itself belongs to the main
    // view.
    reward._popupLayer = Ref<Object>(parts.topCanvas.Find("PopupLayer"));
    reward._rewardDialogTemplate = &BuildRewardDialog;
    button.AddListener(Bound(reward, &RewardButton::OnClickShowRewardDialog));
}
}  // namespace

void RegisterRewardScenePart() {
    // Repeated calls must not add the part again, or every main scene would get a second button
    // and fever layer.
    static bool registered = false;
    if (registered) return;
    registered = true;
    AddMainScenePart(&BuildPart);
}

Object& BuildRewardDialog(Object& parent) {
    World::BuildScope scope;
    Object& root = Object::Create("RewardDialog", &parent);
    root.size = kCanvas;
    root.AddComponent<CanvasGroup>();
    // Dims the stall and takes every touch meant for it.
    root.AddComponent<ColorRect>().color = Color{0, 0, 0, 0.55f};
    Image& panel = UiKit::Picture(root, "Panel", DIALOG_PICTURE, {0, 40}, {600, 640});
    panel.raycastTarget = true;
    Object& p = panel.GetObject();
    UiKit::SystemLabel(p, "Text", "REWARD_DIALOG_TEXT", {0, -40}, {500, 160}, 32);
    auto& popup = root.AddComponent<RewardPopup>();
    // If this stayed null, a rewarded video would be counted and logged but would build no fever.
    popup._feverGuchiPopupTemplate = &BuildFever;
    Button& yes = UiKit::WideButton(p, "YesButton", "BUTTON_YES_TEXT", {-130, -230});
    yes.AddListener(Bound(popup, &RewardPopup::OnClickRewardYes));
    Button& no = UiKit::WideButton(p, "NoButton", "BUTTON_NO_TEXT", {130, -230});
    no.AddListener(Bound(popup, &RewardPopup::OnClickRewardNo));
    // The caller has to activate the returned root before the dialog can show.
    root.SetActive(false);
    return root;
}

Object& BuildFever(Object& parent) {
    World::BuildScope scope;
    Object& root = Object::Create("FeverGuchiPopup", &parent);
    // Under the fever layer this is 720 by 1280; RewardPopup scales that layer to 0.8 before it
    // calls here.
    root.size = parent.size;
    root.AddComponent<Event::Popup::Fever::FeverGuchiPopup>();

    Image& banner = UiKit::Picture(root, "Banner", FEVER_PICTURE, {0, 560}, {640, 150});
    // The fever lies over a stall that stays playable, so its pictures must let touches through to
    // what is below.
    banner.raycastTarget = false;
    Text& title = UiKit::SystemLabel(banner.GetObject(), "Text", "FEVER_TEXT", {0, -8}, {560, 90},
                                     56, Color::White());
    (void)title;

    // The tip the fever brings, paid once it has been on screen a moment.
    Image& money = UiKit::Picture(root, "FeverMoney", MONEY_PICTURE, {0, 420}, {520, 100});
    money.raycastTarget = false;
    UiKit::Label(money.GetObject(), "Text", "", {0, 0}, {480, 80}, 36, Color::Hex(0x3a2412));
    money.GetObject().AddComponent<Event::Popup::Fever::FeverMoneyPopup>();
    return root;
}

}  // namespace Yorrel::Scene::Main::Reward
