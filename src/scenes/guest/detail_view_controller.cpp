/*
 * Fills one reusable panel from two sources: the save tells whether the guest was met, at which
 * level and with which complaints heard, while the JSON data gives name, profile, foods and
 * complaints. Opening stores the guest id first, because the filling steps read it, then selects
 * tab 1 and activates the object. The complaint lists are only handed their data here and build
 * rows themselves once visible. The ending replay leaves for another scene and returns through a
 * callback.
 */
#include "scenes/guest/detail_view_controller.hpp"

#include <string>

#include "app/sound_manager.hpp"
#include "data/character_texture_provider.hpp"
#include "data/json_manager.hpp"
#include "engine/bound.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "save/save_manager.hpp"
#include "scenes/ending/intent_builder.hpp"
#include "scenes/ending/ui_controller.hpp"
#include "scenes/guest/guchi_list_controller.hpp"
#include "scenes/guest/utility.hpp"
#include "services/applovin_max_controller.hpp"

namespace Yorrel::Scene::Guest {
using namespace engine;
using Json::Entity::GuchiType;
using Json::Entity::PopLevel;

namespace {
void Play(SoundManager::SE se) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySE(se);
}
}  // namespace

void DetailViewController::ShowDetailView(int id) {
    Play(SoundManager::SE::Select);
    _guestId = id;
    // The picture cache is indexed by level alone, so both arrays are cleared for each opening;
    // otherwise the previous guest's pictures would be returned for the new id.
    _guestImages = {};
    _guestImageLoaded = {};
    InitializeDetail();
    SwitchTab(1);
    GetObject().SetActive(true);
}

void DetailViewController::InitializeDetail() {
    const SaveManager* save = SaveManager::Instance();
    const Json::JsonManager* json = Json::JsonManager::Instance();
    const SaveData::Entity::Guest* met = save ? save->Guests.Find(_guestId) : nullptr;
    const Json::Entity::Character* character = json ? json->Characters().get(_guestId) : nullptr;
    if (!met || !character) {
        Log::Info("guest book: no guest " + std::to_string(_guestId) + " to show");
        return;
    }
    if (Text* name = guestName.Get()) name->SetText(character->name());

    const auto& foods = character->favorite_food_ids;
    if (foods.size() < foodImages.size())
        Log::Info("guest book: character " + std::to_string(_guestId) + " has " +
                  std::to_string(foods.size()) + " favourite foods for " +
                  std::to_string(foodImages.size()) + " pictures; the rest stay empty");
    for (size_t i = 0; i < foodImages.size(); ++i) {
        Image* image = foodImages[i].Get();
        if (!image) continue;
        // Slots past the end of the food list get no sprite and are hidden: with 3 favourites and
        // 5 pictures, slots 3 and 4 are switched off. A food whose picture fails to load is hidden
        // in the same way.
        image->sprite = i < foods.size() ? Utility::GetOdenSprite(foods[i]) : nullptr;
        image->GetObject().SetActive(image->sprite != nullptr);
    }
    SwitchCharacterSprite(met->GetRegularLevel());
    InitializeDetailTab(*character, met->isEventShown);
    InitializeGuchiTabs();
}

void DetailViewController::InitializeDetailTab(const Json::Entity::Character& character,
                                               bool isEventShown) {
    if (Text* profile = guestDetail.Get()) profile->SetText(character.profile());
    if (Object* ending = endingButton.Get()) ending->SetActive(isEventShown);
}

void DetailViewController::InitializeGuchiTabs() {
    const Json::JsonManager* json = Json::JsonManager::Instance();
    const SaveManager* save = SaveManager::Instance();
    const Guchies* all = json ? json->Guchies().get(_guestId) : nullptr;
    if (!all || all->empty())
        Log::Info("guest book: character " + std::to_string(_guestId) + " has no complaints");
    // An empty table is split too, so the lists still receive data and drop the rows of the guest
    // shown before.
    const std::array<Guchies, 3> split = RearrangeGuchiList(all ? *all : Guchies{});
    const SaveData::GuchiTable* heard = save ? save->Guchies.Find(_guestId) : nullptr;
    for (size_t i = 0; i < guchiLists.size() && i < split.size(); ++i)
        if (GuchiListController* list = guchiLists[i].Get())
            list->Inject(_guestId, split[i], heard);
}

std::array<DetailViewController::Guchies, 3> DetailViewController::RearrangeGuchiList(
    const Guchies& guchies) {
    std::array<Guchies, 3> out;
    for (const auto& [id, guchi] : guchies) {
        const int weight = static_cast<int>(guchi.guchi_type);
        // The weight becomes an array index below, so a value outside 0 to 2 has to be stopped
        // here. Such a complaint is logged and appears on none of the tabs.
        if (weight < 0 || weight >= 3) {
            Log::Info("guest book: complaint " + std::to_string(id) + " has the unknown weight " +
                      std::to_string(weight));
            continue;
        }
        out[static_cast<size_t>(weight)].Insert(id, guchi);
    }
    return out;
}

void DetailViewController::SwitchCharacterSprite(PopLevel level) {
    Image* image = guestImage.Get();
    if (!image) return;
    image->sprite = GetGuestImage(level);
    if (image->sprite) image->SetNativeSize();
}

std::shared_ptr<Sprite> DetailViewController::GetGuestImage(PopLevel level) {
    // Levels count from 1 and slots from 0: level 3 uses slot 2 and asks for picture 3. A level of
    // 0 or 5 gives null.
    const int index = static_cast<int>(level) - 1;
    if (index < 0 || index >= 4) return nullptr;
    const auto i = static_cast<size_t>(index);
    // The flag records the attempt, not its success, so a picture that failed to load stays null
    // and is not tried again until the next opening.
    if (!_guestImageLoaded[i]) {
        _guestImageLoaded[i] = true;
        _guestImages[i] = Utility::LoadPicture(
            Json::CharacterTextureProvider::GetCharacterBg(_guestId, index + 1));
    }
    return _guestImages[i];
}

void DetailViewController::OnSwitchTab(int tabid) {
    Play(SoundManager::SE::Select);
    SwitchTab(tabid);
}

void DetailViewController::SwitchTab(int tabId) {
    // The chosen tab stands out; the others are dimmed.
    constexpr Color kDimmed{0.7f, 0.62f, 0.58f, 1.0f};
    for (size_t i = 0; i < tabButtons.size(); ++i)
        if (Button* button = tabButtons[i].Get()) {
            // The chosen tab's own button is switched off, so it cannot be tapped again; tab 2
            // disables tabButtons[1]. The colour below follows from the same flag.
            button->interactable = static_cast<int>(i) + 1 != tabId;
            if (Image* look = button->targetGraphic.Get())
                look->color = button->interactable ? kDimmed : Color::White();
        }
    // Hiding comes before the range check, so an unknown tab id leaves no view visible and
    // _currentTab at its former value.
    for (auto& v : tabViews)
        if (Object* view = v.Get()) view->SetActive(false);
    // For tab 0 this wraps to a huge index; the test for tabId < 1 catches it before the index is
    // used.
    const size_t index = static_cast<size_t>(tabId - 1);
    if (tabId < 1 || index >= tabViews.size()) return;
    _currentTab = tabId;
    if (Object* view = tabViews[index].Get()) view->SetActive(true);
}

void DetailViewController::CloseDetailView() {
    Play(SoundManager::SE::Back);
    GetObject().SetActive(false);
}

bool DetailViewController::IsShown() const { return GetObject().ActiveInHierarchy(); }

void DetailViewController::ShowEndingScene() {
    Play(SoundManager::SE::Select);
    const Json::JsonManager* json = Json::JsonManager::Instance();
    const Json::Entity::Character* character = json ? json->Characters().get(_guestId) : nullptr;
    Ref<DetailViewController> self(this);
    Ending::IntentBuilder builder;
    builder.SetEnding(character ? character->ending_id : 0)
        .SetFadeIn(true)
        .SetCallbackComplete(Bound(self, &DetailViewController::OnCallbackEventComplete));
    Ending::UIController::ShowEnding(builder.GetIntent());
}

void DetailViewController::OnCallbackEventComplete() {
    if (auto* ads = Ads::ApplovinMaxController::Instance()) ads->ShowBanner();
    const SaveManager* save = SaveManager::Instance();
    const Json::JsonManager* json = Json::JsonManager::Instance();
    // Scenarios are keyed by string, hence the conversion of the saved number. With no matching
    // scenario, no music is started here.
    if (save && json)
        if (const auto* scenario = json->Scenarios().get(std::to_string(save->PlayingScenarioId)))
            if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(scenario->bgm_id);
}

}  // namespace Yorrel::Scene::Guest
