#pragma once
// The keeper's diary: one scrolling list of fixed slots (the opening story, the
// scenario's main endings once it is cleared, the diary complaints once heard), replays
// through the ending scene, and the entry view of a heard complaint.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Button;
class Object;
struct Sprite;
}  // namespace engine

namespace Yorrel::Json::Entity {
struct Guchi;
}

namespace Yorrel::UI {
class TabCanvasChild;
class TitlebarSlider;
}  // namespace Yorrel::UI

namespace Yorrel::Scene::Diary {

class UIController : public engine::Component {
public:
    using Template = std::function<engine::Object&(engine::Object* parent)>;
    using TapCallback = std::function<void(engine::Object& slot)>;

    /// Seconds of the entry view's fades (scaled clock).
    static constexpr float DETAIL_FADE_TIME = 0.5f;
    /// Text of an ending slot whose own title is missing from the master data.
    static constexpr const char* UNTITLED_TEXT_KEY = "DIARY_UNTITLED_TEXT";

    /// The page's content; hidden when closing starts.
    engine::Ref<engine::Object> layer1;
    /// The list's content; slots are created under it in list order.
    engine::Ref<engine::Object> contentObject;
    /// One slot, with the children "Icon", "Image" (a button, a text below it) and "New".
    Template diaryNodeTemplate;
    /// The entry view; hidden in the template.
    engine::Ref<engine::Object> detailView;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<UI::TitlebarSlider> titleSlider;

    /// The back button (and the back key with no entry open): starts closing.
    void onClickBackBtn();
    /// The title bar has slid out: the page reports it has closed and goes.
    void UnloadScene();
    /// The entry view's close button: fades the view out, the button dead meanwhile.
    void StartFeedOut();
    /// Hides the entry view at once.
    void RemoveDetailView();
    void ShowDetailview(int guestId, const Json::Entity::Guchi& guchi);
    /// A replay has ended: the scenario's music and the banner come back.
    void OnCallbackEventComplete();
    void InitializeScrollViewContents();
    /// A filled slot. `nodeId` is not used.
    engine::Object& AddScrollViewContent(int nodeId, std::shared_ptr<engine::Sprite> icon,
                                         std::shared_ptr<engine::Sprite> balloon,
                                         const std::string& title, bool isNew, TapCallback onTap);
    /// A slot left as the template has it: no picture, no text, no tap.
    engine::Object& AddBlankScrollViewContent();

    bool IsClosing() const { return _isClosing; }

    void Start() override;
    void Update() override;

private:
    void ReplayOpening();
    void ReplayEnding(int endingId);
    void OpenEntry(engine::Object& slot, int guestId, int guchiId);
    /// A replay was asked for and the ending scene is (about to be) on top.
    bool ReplayShown() const;
    engine::Ref<UI::TabCanvasChild> tabCanvasChild;
    bool _isClosing = false;
    int64_t _replayRequestedFrame = -1;
};

}  // namespace Yorrel::Scene::Diary
