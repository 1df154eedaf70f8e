/*
 * Holds the injected complaints in optionals until the object is active in the hierarchy, then
 * turns them into rows and empties the optionals, which keeps the next frame from building again.
 * Injection, enabling and the late update end in the same check, so data and visibility may come
 * in either order. Heard complaints become filled, clickable rows; the others become plain or
 * locked ones. A tap opens the complaint view and stores the read mark in the save.
 */
#include "scenes/guest/guchi_list_controller.hpp"

#include "app/game_def.hpp"
#include "app/sound_manager.hpp"
#include "app/utility.hpp"
#include "data/character_texture_provider.hpp"
#include "data/json_manager.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/text_format.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/world.hpp"
#include "main/event/guest_event_reproduction.hpp"
#include "save/save_manager.hpp"
#include "scenes/guest/guchi_node_controller.hpp"
#include "scenes/guest/guchi_view_controller.hpp"
#include "scenes/guest/utility.hpp"

namespace Yorrel::Scene::Guest {
using namespace engine;
using Json::Entity::PopLevel;

void GuchiListController::Inject(int guestId, Guchies guchies, const SaveData::GuchiTable* saves) {
    _guestId = guestId;
    _guchies = std::move(guchies);
    _saves.reset();  // the table copies but does not assign
    if (saves)
        _saves.emplace(*saves);
    else
        _saves.emplace();
    BuildIfShown();
}

void GuchiListController::OnEnable() { BuildIfShown(); }

void GuchiListController::LateUpdate() { BuildIfShown(); }

void GuchiListController::BuildIfShown() {
    if (!_guchies || !GetObject().ActiveInHierarchy()) return;
    ScrollRect* rect = _rect.Get();
    if (Object* content = rect ? rect->content.Get() : nullptr) {
        // Removed rows stay until the end of the frame: hidden, they leave the layout at once.
        for (auto& child : content->Children()) {
            child->SetActive(false);
            child->Destroy();
        }
    }
    InjectObjects();
    _guchies.reset();
    _saves.reset();
}

void GuchiListController::InjectObjects() {
    ScrollRect* rect = _rect.Get();
    Object* content = rect ? rect->content.Get() : nullptr;
    // With no content or template nothing is built, yet the caller still drops the data
    // afterwards. The templates and the scroll view therefore have to be set before the list is
    // first shown with data.
    if (!content || !_guchies || !guchiNodeTemplate || !guchiLockNodeTemplate) return;
    const SaveManager* save = SaveManager::Instance();
    World::BuildScope scope;
    Ref<GuchiListController> self(this);
    int rows = 0;
    for (const auto& [guchiId, record] : *_guchies) {
        ++rows;
        // Inject sets _saves together with _guchies, using an empty table when there are no saved
        // complaints, so the check on _guchies above also covers this dereference.
        if (const SaveData::Entity::Guchi* heard = _saves->Find(guchiId)) {
            Object& o = guchiNodeTemplate(content);
            o.SetName(Format("GuchiNode{0:D2}", guchiId));
            GuchiNodeController* node = o.GetComponent<GuchiNodeController>();
            if (!node) continue;
            node->SetCellBackground(Utility::GetCellSprite(static_cast<int>(record.balloon_type)));
            node->SetCountNumber(heard->catchedCount);
            node->SetInteractable(true);
            node->SetTitle(record.guchi_title());
            node->SetNewBadgeActive(!heard->isRead);
            std::optional<PopLevel> popLv = record.GetMinPopLevel();
            if (!popLv)
                Log::Info("guest book: complaint " + std::to_string(guchiId) + " of character " +
                          std::to_string(_guestId) + " has no pop level; shown at level 1");
            Ref<GuchiNodeController> nodeRef(node);
            // A complaint without a level falls back to level 1, which then decides both the
            // guest's picture and the level passed to the replay.
            const PopLevel level = popLv.value_or(PopLevel::LV1);
            const std::string title = record.guchi_title(), detail = record.guchi_detail();
            // The handler outlives the build, after which the complaint table is released, so it
            // carries its own copies of title and detail. List and row are held as Refs and looked
            // up at the tap.
            node->AddOnClickListener([self, nodeRef, id = guchiId, level, title, detail] {
                if (GuchiListController* list = self.Get())
                    list->OnClickGuchi(nodeRef, id, level, title, detail);
            });
        } else if (record.pop_character_id == -1) {
            // A pop_character_id of -1 means that no other character opens this complaint. The row
            // stays as the template made it: not clickable and showing the unknown mark.
            Object& o = guchiNodeTemplate(content);
            o.SetName(Format("GuchiNode{0:D2}", guchiId));
        } else {
            Object& o = guchiLockNodeTemplate(content);
            o.SetName(Format("GuchiLockNode{0:D2}", guchiId));
            auto* lock = o.GetComponent<GuestLockNodeController>();
            if (!lock) continue;
            // The other character's card is shown only once that guest has been met; until then
            // the picture is requested with -1.
            const bool met = save && save->Guests.Contains(record.pop_character_id);
            lock->SetBackground(
                Utility::LoadPicture(Json::CharacterTextureProvider::GetCharacterCell(
                    met ? record.pop_character_id : -1)));
            lock->SetInteractable(true);
        }
    }
    if (Object* empty = emptyLabel.Get()) empty->SetActive(rows == 0);
}

void GuchiListController::OnClickGuchi(Ref<GuchiNodeController> node, int guchiId, PopLevel popLv,
                                       const std::string& title, const std::string& detail) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::Select);
    const Json::JsonManager* json = Json::JsonManager::Instance();
    // Only complaints whose key, made from guest and complaint id, is among the exit conversations
    // have a replay to start.
    if (json && json->ExitConversationEvents().contains(
                    GameDef::GetExitConversationEvent(_guestId, guchiId)))
        if (auto* replay = guestEventReproduction.Get()) {
            // The parent is activated first, because the replay cannot be active in the hierarchy
            // under an inactive parent.
            if (Object* parent = replay->GetObject().Parent()) parent->SetActive(true);
            replay->StartExitEvent(_guestId, guchiId, popLv);
        }
    if (GuchiViewController* view = guchiView.Get()) {
        view->SetCharacterTilt(::Yorrel::Utility::GetGuestTilt(_guestId, popLv));
        view->SetTitle(title);
        view->SetDetail(detail);
        view->Show();
    }
    // The rows are not rebuilt after a tap, so the badge is taken off by hand to match the read
    // mark stored below.
    if (GuchiNodeController* n = node.Get()) n->SetNewBadgeActive(false);
    if (SaveManager* save = SaveManager::Instance())
        if (SaveData::GuchiTable* heard = save->Guchies.Find(_guestId))
            if (const SaveData::Entity::Guchi* saved = heard->Find(guchiId)) {
                // The stored entry can only be read through this pointer, so a copy is changed and
                // written back under the same id.
                SaveData::Entity::Guchi read = *saved;
                read.isRead = true;
                heard->Set(guchiId, read);
            }
}

Object* GuchiListController::NodeOf(int guchiId) const {
    ScrollRect* rect = _rect.Get();
    Object* content = rect ? rect->content.Get() : nullptr;
    if (!content) return nullptr;
    const std::string heard = Format("GuchiNode{0:D2}", guchiId),
                      locked = Format("GuchiLockNode{0:D2}", guchiId);
    // After a rebuild, old and new rows can share a name until the frame ends, so rows being
    // destroyed are skipped. Complaint 7 is found as GuchiNode07 or GuchiLockNode07.
    for (auto& child : content->Children())
        if (!child->IsDestroying() && (child->Name() == heard || child->Name() == locked))
            return child.get();
    return nullptr;
}

}  // namespace Yorrel::Scene::Guest
