/*
 * Turns the record of a discovery into a popup object under this component's own object. The four
 * public calls share Create, which runs the kind's template and finds its controller; each call
 * then copies its record into that controller. A failed build comes back as null, which the
 * manager's Enqueue skips.
 */
#include "main/popup/popup_generator.hpp"

#include <string>

#include "data/json_manager.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "main/popup/level_up.hpp"
#include "main/popup/new_food.hpp"
#include "main/popup/new_guchi.hpp"
#include "main/popup/new_guest.hpp"

namespace Yorrel::Scene::Main::Event::Popup {
using namespace engine;

void PopupGenerator::Awake() {
    if (!_jsonManager) _jsonManager = Ref<Json::JsonManager>(Json::JsonManager::Instance());
}

template <class T>
T* PopupGenerator::Create(const Template& tmpl, const char* kind) {
    if (!tmpl) {
        Log::Info(std::string("popup generator: no template for ") + kind);
        return nullptr;
    }
    Object* made = nullptr;
    {
        World::BuildScope scope;
        made = &tmpl(&GetObject());
        // A template is any callable and may ignore the parent it is given, so a popup placed
        // elsewhere is moved here.
        if (made->Parent() != &GetObject()) made->SetParent(&GetObject());
    }
    T* popup = made->GetComponent<T>();
    if (!popup) {
        Log::Info(std::string("popup generator: the ") + kind +
                  " template has no popup controller");
        // Without the controller nothing could fill or show this object, so it is not left behind
        // under the generator.
        made->Destroy();
    }
    return popup;
}

NewGuchi* PopupGenerator::CreateGuchiPopup(const Data::GuchiData& data) {
    NewGuchi* popup = Create<NewGuchi>(_guchiPopupTemplate, "complaint");
    if (!popup) return nullptr;
    popup->_data = data;
    // The manager's queues match on this base-class field; left at 0 the popup would pass for a
    // food's.
    popup->GuestId = data.GuestId;
    return popup;
}

NewGuest* PopupGenerator::CreateGuestPopup(const Data::GuestData& data) {
    const Json::JsonManager* json = _jsonManager.Get();
    if (!json) json = Json::JsonManager::Instance();
    // Looked up before the template runs, so an unknown character leaves no unfilled popup behind.
    const auto* c = json ? json->Characters().get(data.GuestId) : nullptr;
    if (!c) {
        Log::Info("popup generator: no character " + std::to_string(data.GuestId) +
                  " for a first visit");
        return nullptr;
    }
    NewGuest* popup = Create<NewGuest>(_guestPopupTemplate, "first visit");
    if (!popup) return nullptr;
    popup->_guestId = data.GuestId;
    popup->_title = c->name();
    popup->_detail = c->profile();
    popup->GuestId = data.GuestId;
    return popup;
}

NewFood* PopupGenerator::CreateFoodPopup(const Data::FoodData& data) {
    NewFood* popup = Create<NewFood>(_foodPopupTemplate, "food");
    if (!popup) return nullptr;
    // GuestId keeps its default 0 here: a query for character 5 passes over food popups.
    popup->_foodId = data.FoodId;
    popup->_title = data.Title;
    popup->_detail = data.Detail;
    return popup;
}

LevelUp* PopupGenerator::CreateLevelUpPopup(const Data::LevelUpData& data) {
    LevelUp* popup = Create<LevelUp>(_levelupPopupTemplate, "level-up");
    if (!popup) return nullptr;
    popup->_guestId = data.GuestId;
    popup->_level = data.Level;
    popup->GuestId = data.GuestId;
    return popup;
}

}  // namespace Yorrel::Scene::Main::Event::Popup
