/*
 * Builds the ending screen as one tree of objects and connects it to the code that asks for
 * endings. An ending request runs through the opener set in RegisterEndingScene, which fills an
 * Intent and passes it to UIController::ShowEnding; that loads the scene, and loading it calls
 * BuildEndingScreen. The tree is only a template, with empty texts and hidden parts, which
 * UIController::Start fills from the stored Intent. RegisterEndingScene therefore has to run
 * before the first ending is shown.
 */
#include "scenes/ending/ending_scene.hpp"

#include "app/scene_holder.hpp"
#include "app/ui_kit.hpp"
#include "engine/bound.hpp"
#include "engine/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/world.hpp"
#include "main/ending/ending_manager.hpp"
#include "scenes/ending/auto_scroll.hpp"
#include "scenes/ending/intent_builder.hpp"
#include "scenes/ending/ui_controller.hpp"
#include "services/share_modal.hpp"

namespace Yorrel::Scene::Ending {
using namespace engine;

namespace {
constexpr Vec2 kCanvas{720, 1280};
constexpr Vec2 kStoryView{620, 1000};
// The text column is as wide as the still's frame, so both share their left and right edges; the
// 620 wide view leaves 38 units on each side.
constexpr float kTextWidth = UIController::STILL_FRAME_WIDTH;

// The height of 40 is a starting value: ShowText in the controller raises it to the measured
// height of the wrapped story. The object stays inactive until then, so a story without a second
// text shows nothing in its place.
Object& StoryText(Object& parent, const char* name) {
    Object& o = Object::Create(name, &parent);
    o.size = {kTextWidth, 40};
    auto& text = o.AddComponent<Text>();
    text.color = Color::Hex(0xfbeed7);
    text.style.fontSize = 30;
    text.style.hAlign = HAlign::Left;
    text.style.vAlign = VAlign::Top;
    o.SetActive(false);
    return o;
}
}  // namespace

Object& BuildEndingScreen() {
    World::BuildScope scope;
    Object& root = Object::Create("EndingCanvas");
    root.size = kCanvas;
    root.AddComponent<Canvas>().sortingOrder = ENDING_SORTING_ORDER;
    // Starts invisible; UIController::Start fades it in or sets alpha to 1, also when no request
    // arrived.
    root.AddComponent<CanvasGroup>().alpha = 0.0f;
    // Nothing behind the story may be touched while it is shown.
    root.AddComponent<ColorRect>().color = Color::Hex(0x120c08);

    Image& background =
        UiKit::Picture(root, "Background", IntentBuilder::BACKGROUND_IMAGE, {0, 0}, kCanvas);
    background.raycastTarget = false;

    Object& view = Object::Create("StoryScroll", &root);
    view.size = kStoryView;
    view.position = {0, 60};
    view.AddComponent<RectMask>();
    Object& content = Object::Create("Content", &view);
    content.size = {kTextWidth, kStoryView.y};
    // With the pivot on the top edge, a longer story grows downwards and its beginning stays at
    // the top of the view.
    content.pivot = {0.5f, 1.0f};
    content.position = {0, kStoryView.y * 0.5f};
    auto& layout = content.AddComponent<LayoutGroup>();
    layout.axis = LayoutGroup::Axis::Vertical;
    layout.spacingY = 48;
    // Room above and below, so the story starts and ends in the middle of the view.
    layout.paddingTop = kStoryView.y * 0.6f;
    // In numbers, 600 above and 500 below in a view 1000 high: the first line starts 100 under the
    // middle, and at the end of the scroll the last line stands at the middle.
    layout.paddingBottom = kStoryView.y * 0.5f;
    layout.fitContent = true;
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = content.GetRef();
    scroll.horizontal = false;
    // Without inertia the text rests where a drag leaves it, and AutoScroll carries on from there.
    scroll.inertia = false;

    // The two texts and the still are created in reading order, because the vertical layout stacks
    // them as children of content.
    Object& before = StoryText(content, "MessageBeforeStill");
    Object& frame = Object::Create("StillFrame", &content);
    frame.size = {UIController::STILL_FRAME_WIDTH, UIController::STILL_FRAME_HEIGHT};
    // Start scales the still to the frame's width and this mask crops the height: a 1088 by 800
    // picture becomes 544 by 400, of which 328 stay visible.
    frame.AddComponent<RectMask>();
    frame.SetActive(false);
    Object& stillObject = Object::Create("StillImage", &frame);
    auto& still = stillObject.AddComponent<Image>();
    still.raycastTarget = false;
    Object& after = StoryText(content, "MessageAfterStill");

    // AutoScroll looks up the ScrollRect and its content once, in Awake, so both are set up before
    // it is added.
    auto& autoScroll = view.AddComponent<AutoScroll>();
    autoScroll.scrollSpeed = 1.0f;

    // "Close" reads right both after the opening on a first launch, where there is nothing
    // to go back to, and when a story is read again from the diary.
    Button& back = UiKit::WideButton(root, "ReturnButton", "BUTTON_CLOSE_TEXT", {0, -540});
    // Where the story has just been read, a picture of it may be passed on.
    SnsModal::AddShareButton(root, {240, -540});

    Object& mask = Object::Create("TransitionMask", &root);
    mask.size = kCanvas;
    auto& cover = mask.AddComponent<ColorRect>();
    cover.color = Color::Hex(0x000000);
    // OnClickReturn switches on both this flag and the group's blocksRaycasts, so the cover takes
    // the touches while the screen is being left.
    cover.raycastTarget = false;
    auto& maskGroup = mask.AddComponent<CanvasGroup>();
    maskGroup.alpha = 0.0f;
    maskGroup.blocksRaycasts = false;

    auto& controller = root.AddComponent<UIController>();
    controller.background = Ref<Image>(&background);
    controller.stillImage = Ref<Image>(&still);
    controller.messageBeforeStill = before.GetRef();
    controller.messageAfterStill = after.GetRef();
    controller.transitionMask = mask.GetRef();
    controller.sceneTransitionTime = 0.5f;
    back.AddListener(Bound(controller, &UIController::OnClickReturn));
    return root;
}

void RegisterEndingScene() {
    World::Get().RegisterScene(SceneNames::Ending, [](engine::Scene&) { BuildEndingScreen(); });
    // An unknown id still opens the screen, with bare template content, and onLeft still runs when
    // the player leaves. Fade-out is not requested, so leaving finishes at once.
    Main::Ending::EndingManager::SetEndingOpener([](int endingId, std::function<void()> onLeft) {
        IntentBuilder builder;
        builder.SetEnding(endingId).SetFadeIn(true).SetCallbackComplete(std::move(onLeft));
        UIController::ShowEnding(builder.GetIntent());
    });
}

}  // namespace Yorrel::Scene::Ending
