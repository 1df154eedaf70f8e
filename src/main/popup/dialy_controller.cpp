/*
 * Finds or builds the diary badge, keeps it in a static reference and switches it by the saved
 * read flags. Start has to run first, since a refresh works on that shared reference and changes
 * nothing while it is empty.
 */
#include "main/popup/dialy_controller.hpp"

#include "engine/object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Scene::Main::Event::Dialy {
using namespace engine;

void DialyController::Start() {
    // The template's reference wins, then an object already bearing the name; only then is a new
    // badge built.
    if (!_diaryNewBadgeObj) _diaryNewBadgeObj = Ref<Object>(World::Get().Find(BADGE_NAME));
    if (!_diaryNewBadgeObj && _diaryMenuEntryName)
        if (Object* entry = World::Get().Find(_diaryMenuEntryName))
            _diaryNewBadgeObj = Ref<Object>(&BuildDiaryNewBadge(*entry));
    // Replaces the reference of an earlier screen, so static refreshes reach the current badge.
    _diaryNewBadge = _diaryNewBadgeObj;
    _saveManager = Ref<SaveData::SaveManager>(SaveData::SaveManager::Instance());
    UpdateDiaryNewBadge();
}

bool DialyController::IsReadOnDiary() {
    const SaveData::SaveManager* save = _saveManager.Get();
    // Before Start the static reference is empty, so the instance is asked for directly.
    if (!save) save = SaveData::SaveManager::Instance();
    // No save counts as all read, which keeps the badge dark.
    if (!save) return true;
    for (const auto& [guestId, guchies] : save->Guchies)
        for (const auto& [guchiId, record] : guchies)
            if (!record.isReadOnDiary) return false;
    return true;
}

void DialyController::UpdateDiaryNewBadge() {
    if (Object* badge = _diaryNewBadge.Get()) badge->SetActive(!IsReadOnDiary());
}

Object& DialyController::BuildDiaryNewBadge(Object& menuEntry) {
    Object& badge = Object::Create(BADGE_NAME, &menuEntry);
    badge.size = {40, 40};
    // A 100 x 100 entry gives (36, 36), 14 in from its top right corner.
    badge.position = {menuEntry.size.x / 2 - 14, menuEntry.size.y / 2 - 14};
    auto& img = badge.AddComponent<Image>();
    img.raycastTarget = false;
    img.sprite = Sprite::Load("Common/Textures/ui/badge_new");
    if (!img.sprite) badge.AddComponent<ColorRect>().color = Color::Hex(0xd23a2c);
    badge.SetActive(false);
    return badge;
}

}  // namespace Yorrel::Scene::Main::Event::Dialy
