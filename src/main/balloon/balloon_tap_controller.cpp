/*
 * Carries out a tap on a balloon: charges the guest, records what was heard and starts the
 * fly-away. OnTapNormal and OnTapSpoiled both lead to OnChatched, which starts a chain where the
 * end of each move calls the next step: MoveUp, MoveDown, Fadeout, destroy. The chain takes about
 * 1.7 seconds, and the balloon stays registered with BalloonManager until its last step.
 */
#include "main/balloon/balloon_tap_controller.hpp"

#include "app/game_def.hpp"
#include "app/sound_manager.hpp"
#include "data/json_manager.hpp"
#include "engine/bound.hpp"
#include "engine/ease.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/tween.hpp"
#include "main/balloon/balloon_controller.hpp"
#include "main/balloon/balloon_manager.hpp"
#include "main/clock/game_timer.hpp"
#include "main/guest/guest_view_manager.hpp"
#include "main/popup/popup_manager.hpp"
#include "save/saturating.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Scene::Main::Balloon {

using Event::Popup::PopupManager;

void BalloonTapController::Awake() {
    _controller = engine::Ref<BalloonController>(GetObject().GetComponent<BalloonController>());
    _guestViewManager = engine::Ref<Guest::GuestViewManager>(Guest::GuestViewManager::Find());
}

Guest::GuestViewManager* BalloonTapController::FindGuestViewManager() {
    // Looks again when Awake found no manager, so a balloon made before the manager can still
    // charge its guest.
    if (!_guestViewManager)
        _guestViewManager = engine::Ref<Guest::GuestViewManager>(Guest::GuestViewManager::Find());
    return _guestViewManager.Get();
}

void BalloonTapController::OnTapNormal(const BalloonData& data) {
    SaveData::SaveManager* save = SaveData::SaveManager::Instance();
    if (!save) return;
    GameTimer::GuchiDuration = 0.0f;
    // Must come before the count: Regist announces a complaint only while the save has no record
    // of it, and the record it adds starts at 0, so the first tap ends at 1.
    Regist(data);
    int& heard = save->Guchies[data.GuestId][data.GuchiId].catchedCount;
    heard = SaveData::SaturatingAdd(heard, 1);
    Guest::GuestViewManager* manager = FindGuestViewManager();
    if (!manager) return;
    manager->AddGuestCharge(data.GuestId, data.Price);
    // The enum value plus one, so a kind with value 0 still adds 1.
    manager->AddGuchiCollectCount(data.GuestId, static_cast<int>(data.GuchiType) + 1);
    OnChatched();
}

void BalloonTapController::Regist(const BalloonData& data) {
    SaveData::SaveManager* save = SaveData::SaveManager::Instance();
    if (!save) return;
    SaveData::GuchiTable& caught = save->Guchies[data.GuestId];
    if (caught.Contains(data.GuchiId)) return;
    const Json::JsonManager* json = Json::JsonManager::Instance();
    const auto* table = json ? json->Guchies().get(data.GuestId) : nullptr;
    const Json::Entity::Guchi* g = table ? table->get(data.GuchiId) : nullptr;
    SaveData::Entity::Guchi record;
    record.catchedCount = 0;
    record.isRead = false;
    // Complaints with diary_flag start unread in the diary; those without it, or without master
    // data, count as read already.
    record.isReadOnDiary = g ? !g->diary_flag : true;
    caught.Add(data.GuchiId, record);
    // Without master data the complaint is still recorded, but there is no title or text to
    // announce.
    if (!g) return;
    Event::Popup::Data::GuchiData popup;
    popup.GuestId = data.GuestId;
    popup.Title = g->guchi_title();
    popup.Detail = g->guchi_detail();
    popup.Type1 = static_cast<int>(data.BalloonType);
    popup.Type2 = static_cast<int>(g->GetMinPopLevel().value_or(Json::Entity::PopLevel::LV1));
    PopupManager::OnGuchiPopup(popup);
}

void BalloonTapController::OnTapSpoiled(const BalloonData& data) {
    if (Guest::GuestViewManager* manager = FindGuestViewManager()) {
        manager->AddGuestCharge(data.GuestId, GameDef::SOIL_PAY);
        manager->AddSpoilGuchiCollectionCount(data.GuestId);
    }
    OnChatched();
}

void BalloonTapController::OnChatched() {
    engine::Object& o = GetObject();
    // Physics stops first, as the tweens from here on set the position themselves.
    if (auto* rb = o.GetComponent<engine::Rigidbody2D>()) rb->SetSimulated(false);
    if (engine::Object* zone = o.Find("Zone")) zone->SetActive(false);
    MoveUp();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::Talk);
}

void BalloonTapController::MoveUp() {
    engine::Object& o = GetObject();
    // Ends tweens still running on the object, which would otherwise work against the hop.
    engine::Tweens::Kill(o);
    engine::Tweens::LocalMoveY(o, o.position.y + 60.0f, 0.3f)
        .SetEase(engine::Ease::InOutQuart)
        .OnComplete(engine::Bound(*this, &BalloonTapController::MoveDown));
    engine::Tweens::Scale(o, engine::Vec2{1.1f, 1.1f}, 0.2f).SetDelay(0.25f);
}

void BalloonTapController::MoveDown() {
    engine::Object& o = GetObject();
    engine::Tweens::LocalMoveY(o, o.position.y - 60.0f, 0.3f)
        .SetDelay(0.1f)
        .SetEase(engine::Ease::InCubic)
        .OnComplete(engine::Bound(*this, &BalloonTapController::Fadeout));
    engine::Tweens::Scale(o, engine::Vec2{1.0f, 1.0f}, 0.2f).SetDelay(0.1f);
}

void BalloonTapController::Fadeout() {
    engine::Object& o = GetObject();
    const engine::Object* layer = o.Parent();
    const engine::Vec2 size = layer ? layer->size : engine::Vec2{720, 1280};
    engine::Tweens::LocalMove(o, {size.x, -size.y}, 1.0f)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete(engine::Bound(*this, &BalloonTapController::destroy));
    // Balloons further left turn more: in a layer 720 wide, x = 360 gives 15, 0 gives 30 and -360
    // gives 45. A layer without width gives no turn instead of a division by zero.
    const float turn = size.x != 0.0f ? (1.0f - o.position.x / size.x) * 30.0f : 0.0f;
    engine::Tweens::Rotate(o, o.rotation + turn, 1.0f);
}

void BalloonTapController::destroy() {
    if (BalloonController* c = _controller.Get()) BalloonManager::DestroyBalloon(*c);
}

}  // namespace Yorrel::Scene::Main::Balloon
