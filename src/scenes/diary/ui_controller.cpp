/*
 * Fills and runs the diary page: builds the slots on Start, answers taps with a replay or an
 * entry, and closes the page. The list crosses master data with the save, and an ending or
 * complaint not yet earned takes a blank slot. Taps reach ReplayOpening, ReplayEnding or
 * OpenEntry, which do nothing while the page is closing or a replay is shown. Closing runs from
 * onClickBackBtn through the title bar's slide-out to UnloadScene, which destroys the page's
 * object.
 */
#include "scenes/diary/ui_controller.hpp"

#include <string>

#include "app/game_manager.hpp"
#include "app/scene_holder.hpp"
#include "app/sound_manager.hpp"
#include "app/ui_kit.hpp"
#include "app/utility.hpp"
#include "data/entity/guchi.hpp"
#include "data/json_manager.hpp"
#include "data/master_data_keys.hpp"
#include "engine/bound.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "main/popup/dialy_controller.hpp"
#include "save/save_manager.hpp"
#include "scenes/diary/utility.hpp"
#include "scenes/ending/intent_builder.hpp"
#include "scenes/ending/ui_controller.hpp"
#include "services/applovin_max_controller.hpp"
#include "ui/canvas_fader.hpp"
#include "ui/pages/tab_canvas_child.hpp"
#include "ui/pages/titlebar_slider.hpp"

namespace Yorrel::Scene::Diary {
using namespace engine;
using Json::Entity::BalloonType;

namespace {
void Play(SoundManager::SE se) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySE(se);
}

/// A popup over the page takes the back key first.
bool PopupOpen() {
    if (!GameManager::IsInstance()) return false;
    const Object* popups = GameManager::Instance()->_popupLayer.Get();
    return popups && popups->ChildCount() > 0;
}

bool EndingLoaded() { return World::Get().GetScene(SceneNames::Ending) != nullptr; }

/// A system text, or the untitled text (logged) when the master data lacks the key.
std::string SlotTitle(const Json::JsonManager& json, const std::string& key) {
    if (const auto* text = json.System().get(key)) return text->message();
    Log::Error("diary: no system text " + key + "; the slot is shown untitled");
    const auto* untitled = json.System().get(UIController::UNTITLED_TEXT_KEY);
    // With the untitled text missing as well, the title is simply empty.
    return untitled ? untitled->message() : std::string();
}

// A missing object, or one without a Text, is passed over, so the other texts of the view are
// still filled.
void SetText(Object* holder, const std::string& text) {
    if (!holder) return;
    if (auto* t = holder->GetComponent<Text>()) t->SetText(text);
}
}  // namespace

void UIController::Start() {
    tabCanvasChild = Ref<UI::TabCanvasChild>(GetObject().GetComponent<UI::TabCanvasChild>());
    if (UI::TitlebarSlider* bar = titleSlider.Get()) bar->SlideIn();
    InitializeScrollViewContents();
}

void UIController::Update() {
    // A replay lies over the page: the back key is the ending scene's.
    if (EndingLoaded() || PopupOpen()) return;
    // The full qualification is needed: plain Utility in this namespace is the diary's own class.
    if (!::Yorrel::Utility::IsDownBackKey()) return;
    Object* view = detailView.Get();
    // With an entry open, the back key hides it at once, without the fade that the close button
    // plays.
    if (view && view->ActiveSelf())
        RemoveDetailView();
    else
        onClickBackBtn();
}

// Slots are only appended and none are cleared first, so this is meant to run once per page; Start
// does that.
void UIController::InitializeScrollViewContents() {
    const Json::JsonManager* json = Json::JsonManager::Instance();
    const SaveManager* save = SaveManager::Instance();
    // Without master data, content or template the list stays empty. A missing save is tolerated:
    // the opening is still filled, and the endings and complaints come out blank.
    if (!json || !contentObject || !diaryNodeTemplate) return;
    Ref<UIController> self(this);

    AddScrollViewContent(0, Utility::GetOyajiIcon(), Utility::GetBalloonSprite(BalloonType::HOME),
                         SlotTitle(*json, "OYAJI_TAB_OP_TEXT"), false, [self](Object&) {
                             if (auto* s = self.Get()) s->ReplayOpening();
                         });

    // One flag decides for the whole group: the main endings are either all filled or all blank.
    const bool cleared = save && save->IsGameClear;
    for (const auto& [id, ending] : json->Endings()) {
        // An ending with main_end 0 gets no slot at all, not even a blank one.
        if (ending.main_end == 0) continue;
        if (!cleared) {
            AddBlankScrollViewContent();
            continue;
        }
        // A plain copy for the lambda: structured bindings cannot be captured before C++20, and
        // the tap comes long after the loop has ended.
        const int endingId = id;
        AddScrollViewContent(0, Utility::GetOyajiIcon(),
                             Utility::GetBalloonSprite(BalloonType::HOME),
                             SlotTitle(*json, Json::EndingDiaryTextKey(ending.main_end)), false,
                             [self, endingId](Object&) {
                                 if (auto* s = self.Get()) s->ReplayEnding(endingId);
                             });
    }

    for (const auto& [guestId, guchies] : json->Guchies()) {
        // Null when the save holds nothing for this guest; all of the guest's diary complaints are
        // then blank.
        const SaveData::GuchiTable* heard = save ? save->Guchies.Find(guestId) : nullptr;
        for (const auto& [guchiId, guchi] : guchies) {
            // Complaints without the flag take no place in the list, whereas flagged but unheard
            // ones keep theirs with a blank slot.
            if (!guchi.diary_flag) continue;
            const SaveData::Entity::Guchi* record = heard ? heard->Find(guchiId) : nullptr;
            if (!record) {
                AddBlankScrollViewContent();
                continue;
            }
            const int g = guestId, c = guchiId;
            // "New" shows as long as the record's isReadOnDiary is false; OpenEntry sets it on the
            // first reading.
            AddScrollViewContent(0, Utility::GetGuestIcon(guestId),
                                 Utility::GetBalloonSprite(guchi.balloon_type), guchi.guchi_title(),
                                 !record->isReadOnDiary, [self, g, c](Object& slot) {
                                     if (auto* s = self.Get()) s->OpenEntry(slot, g, c);
                                 });
        }
    }
}

Object& UIController::AddScrollViewContent(int, std::shared_ptr<Sprite> icon,
                                           std::shared_ptr<Sprite> balloon,
                                           const std::string& title, bool isNew,
                                           TapCallback onTap) {
    // Starts from a blank slot, already parented and named, and then switches on the parts it
    // fills.
    Object& slot = AddBlankScrollViewContent();
    if (Object* o = slot.Find("Icon")) {
        if (auto* img = o->GetComponent<Image>()) img->SetSprite(std::move(icon));
        o->SetActive(true);
    }
    if (Object* o = slot.Find("Image")) {
        if (auto* img = o->GetComponent<Image>()) img->SetSprite(std::move(balloon));
        if (auto* text = o->GetComponentInChildren<Text>(true)) text->SetText(title);
        if (auto* button = o->GetComponent<Button>(); button && onTap) {
            // The listener keeps a Ref instead of the slot's address and calls onTap only if the
            // slot can still be reached through it.
            Ref<Object> slotRef = slot.GetRef();
            button->AddListener([slotRef, onTap] {
                if (Object* s = slotRef.Get()) onTap(*s);
            });
        }
        o->SetActive(true);
    }
    if (isNew)
        if (Object* o = slot.Find("New")) o->SetActive(true);
    return slot;
}

Object& UIController::AddBlankScrollViewContent() {
    Object* content = contentObject.Get();
    Object& slot = diaryNodeTemplate(content);
    // The parent must be settled before the naming below, because the sibling index is counted
    // under it. Index 3 gives "DiaryNode03", index 12 gives "DiaryNode12".
    if (content && slot.Parent() != content) slot.SetParent(content);
    // Stable names in list order, so a slot can be found by its place.
    slot.SetName("DiaryNode" + std::string(slot.SiblingIndex() < 10 ? "0" : "") +
                 std::to_string(slot.SiblingIndex()));
    return slot;
}

bool UIController::ReplayShown() const {
    // The ending scene arrives a frame after it is asked for; a second tap meanwhile is
    // not a second replay.
    return EndingLoaded() ||
           (_replayRequestedFrame >= 0 && Time::FrameCount() - _replayRequestedFrame <= 2);
}

// The page stays in place beneath the replay; OnCallbackEventComplete brings back the music and
// the banner once the replay reports completion.
void UIController::ReplayOpening() {
    if (_isClosing || ReplayShown()) return;
    _replayRequestedFrame = Time::FrameCount();
    Ref<UIController> self(this);
    Ending::UIController::ShowEnding(
        Ending::IntentBuilder()
            .SetOpening()
            .SetFadeIn(true)
            .SetCallbackComplete(Bound(self, &UIController::OnCallbackEventComplete))
            .GetIntent());
}

void UIController::ReplayEnding(int endingId) {
    if (_isClosing || ReplayShown()) return;
    _replayRequestedFrame = Time::FrameCount();
    Ref<UIController> self(this);
    Ending::UIController::ShowEnding(
        Ending::IntentBuilder()
            .SetEnding(endingId)
            .SetFadeIn(true)
            .SetCallbackComplete(Bound(self, &UIController::OnCallbackEventComplete))
            .GetIntent());
}

void UIController::OnCallbackEventComplete() {
    // Drops the request so that its frame window cannot hold off the next tap; EndingLoaded still
    // does so while the scene remains.
    _replayRequestedFrame = -1;
    const SaveManager* save = SaveManager::Instance();
    const Json::JsonManager* json = Json::JsonManager::Instance();
    if (save && json) {
        // The music comes from the save's current scenario; nothing was remembered from before the
        // replay.
        if (const auto* scenario = json->Scenarios().get(std::to_string(save->PlayingScenarioId))) {
            if (auto* sound = SoundManager::Instance()) sound->PlayBGM(scenario->bgm_id);
        } else {
            Log::Error("diary: no scenario " + std::to_string(save->PlayingScenarioId) +
                       " for its music");
        }
    }
    if (auto* ads = Ads::ApplovinMaxController::Instance()) ads->ShowBanner();
}

void UIController::OpenEntry(Object& slot, int guestId, int guchiId) {
    if (_isClosing || ReplayShown()) return;
    const Json::JsonManager* json = Json::JsonManager::Instance();
    SaveManager* save = SaveManager::Instance();
    const auto* guchies = json ? json->Guchies().get(guestId) : nullptr;
    const Json::Entity::Guchi* guchi = guchies ? guchies->get(guchiId) : nullptr;
    // Checked before anything changes: without the master entry or the save, the read mark and the
    // "New" label stay as they are.
    if (!guchi || !save) return;
    if (SaveData::GuchiTable* heard = save->Guchies.Find(guestId)) {
        if (const SaveData::Entity::Guchi* found = heard->Find(guchiId)) {
            // A value: the whole record goes back with only the diary's mark changed.
            SaveData::Entity::Guchi record = *found;
            record.isReadOnDiary = true;
            heard->Set(guchiId, record);
        }
    }
    // The list is not rebuilt after a reading, so the label is hidden directly on the tapped slot.
    if (Object* mark = slot.Find("New")) mark->SetActive(false);
    ShowDetailview(guestId, *guchi);
}

void UIController::ShowDetailview(int guestId, const Json::Entity::Guchi& guchi) {
    Object* view = detailView.Get();
    if (!view) return;
    Play(SoundManager::SE::Select);
    // A fade-out cut short by this one never hands the button back itself.
    if (Button* close = closeBtn.Get()) close->interactable = true;
    view->SetActive(true);
    // The second argument is the direction: false fades in here, true fades out in StartFeedOut.
    UI::CanvasFader::Begin(*view, false, DETAIL_FADE_TIME, false);

    SetText(view->Find("NameMask/Name/Text"), guchi.guchi_title());
    SetText(view->Find("OyajiBack/Text"), guchi.diary_comment());
    SetText(view->Find("GuchiDetail"), guchi.guchi_detail());
    if (Object* frame = view->Find("NameMask/Name"))
        if (auto* img = frame->GetComponent<Image>())
            img->SetSprite(::Yorrel::Utility::GetTitleFrame(static_cast<int>(guchi.balloon_type)));
    if (Object* chara = view->Find("Chara")) {
        if (auto* img = chara->GetComponent<Image>()) {
            auto level = guchi.GetMinPopLevel();
            if (!level) {
                Log::Error("diary: complaint " + std::to_string(guchi.id) + " of guest " +
                           std::to_string(guestId) +
                           " has no pop level; the first level's picture is shown");
                level = Json::Entity::PopLevel::LV1;
            }
            img->SetSprite(::Yorrel::Utility::GetGuestTilt(guestId, *level));
            // Without a picture the object keeps the size it had.
            if (img->sprite) img->SetNativeSize();
        }
    }
}

void UIController::StartFeedOut() {
    Object* view = detailView.Get();
    if (!view || !view->ActiveSelf()) return;
    Button* close = closeBtn.Get();
    if (close && !close->interactable) return;  // already fading out
    // The flag doubles as the mark of a running fade-out. ShowDetailview and RemoveDetailView both
    // set it back to true; left false, the check above would turn every later close away.
    if (close) close->interactable = false;
    Play(SoundManager::SE::Back);
    Ref<UIController> self(this);
    UI::CanvasFader::Begin(*view, true, DETAIL_FADE_TIME, false,
                           Bound(self, &UIController::RemoveDetailView));
}

// Both ways of closing an entry end here: the fade-out's callback and the back key.
void UIController::RemoveDetailView() {
    if (Button* close = closeBtn.Get()) close->interactable = true;
    if (Object* view = detailView.Get()) view->SetActive(false);
}

void UIController::onClickBackBtn() {
    // Already on its way out: a second close would restart the slide and report twice.
    if (_isClosing) return;
    _isClosing = true;
    Play(SoundManager::SE::Back);
    // The tab hears of the closing twice: here as it starts, and through OnDeactivated in
    // UnloadScene as it ends.
    if (UI::TabCanvasChild* child = tabCanvasChild.Get()) child->OnFadeout();
    if (Object* layer = layer1.Get()) layer->SetActive(false);
    UI::TitlebarSlider* bar = titleSlider.Get();
    if (!bar) {
        UnloadScene();  // nothing to wait for
        return;
    }
    Ref<UIController> self(this);
    // Subscribed before the slide starts, so its end cannot be missed even if it comes at once.
    AddSubscription(bar->OnSlideOut.Subscribe(Bound(self, &UIController::UnloadScene)));
    bar->SlideOut();
}

void UIController::UnloadScene() {
    // With destruction already under way, a repeated call would report OnDeactivated again and ask
    // for another interstitial.
    if (GetObject().IsDestroying()) return;
    if (UI::TabCanvasChild* child = tabCanvasChild.Get()) child->OnDeactivated();
    // The stall's badge now follows what was read here.
    Main::Event::Dialy::DialyController::UpdateDiaryNewBadge();
    // From here on no member of this component is used, only the ad controller's own instance.
    GetObject().Destroy();
    if (auto* ads = Ads::ApplovinMaxController::Instance()) ads->ShowInterstitial();
}

}  // namespace Yorrel::Scene::Diary
