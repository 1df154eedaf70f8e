#include "main/popup/popup_manager.hpp"

namespace Yorrel::Scene::Main::Event::Popup {

PopupManager::Announcements& PopupManager::Announced() {
    static Announcements a;
    return a;
}

void PopupManager::OnGuestPopup(const Data::GuestData& data) { Announced().guests.push_back(data); }
void PopupManager::OnGuchiPopup(const Data::GuchiData& data) { Announced().guchies.push_back(data); }
void PopupManager::OnFoodPopup(const Data::FoodData& data) { Announced().foods.push_back(data); }
void PopupManager::OnLevelUpPopup(const Data::LevelUpData& data) { Announced().levelUps.push_back(data); }

bool PopupManager::HasGuestAllPopup(int /*guestId*/) { return false; }

void PopupManager::ResetState() {
    Announced() = Announcements{};
    IsPopuping = false;
}

}  // namespace Yorrel::Scene::Main::Event::Popup
