/*
 * Turns a guest id and a complaint id into a balloon's data, look and sound. The complaint table
 * supplies kind, weight and text, the save tells whether the complaint was caught before, and the
 * price tells a new balloon from a restored one. An unknown complaint ends the work before
 * anything is drawn, played or registered. Awake must have run first, or the viewer reference is
 * empty and the graphics stay unset.
 */
#include "main/balloon/balloon_initializer.hpp"

#include "app/game_def.hpp"
#include "app/sound_manager.hpp"
#include "app/utility.hpp"
#include "data/json_manager.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/ui/canvas.hpp"
#include "main/balloon/balloon_controller.hpp"
#include "main/balloon/balloon_tap_receiver.hpp"
#include "main/balloon/balloon_viewer.hpp"
#include "main/guest/guest_view_manager.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Scene::Main::Balloon {

namespace {
/// Flat colours by balloon kind, for when the pictures are missing.
engine::Color KindColor(Json::Entity::BalloonType type) {
    static constexpr unsigned kColors[] = {0xfff4d6, 0xffd1dc, 0xd6e6ff, 0xe2f5d0,
                                           0xd9f2f2, 0xeadcff, 0xffc46b};
    const int i = static_cast<int>(type);
    // A kind outside the seven entries gets white instead of reading past the array.
    return engine::Color::Hex(i >= 0 && i < 7 ? kColors[i] : 0xffffff);
}
}  // namespace

void BalloonInitializer::Awake() {
    _controller = engine::Ref<BalloonController>(GetObject().GetComponent<BalloonController>());
    _viewer = engine::Ref<BalloonViewer>(GetObject().GetComponent<BalloonViewer>());
}

std::optional<BalloonData> BalloonInitializer::Initialize(int guestId, int guchiId, int potPrice,
                                                          int price, float /*totalTime*/) {
    BalloonData data;
    data.GuestId = guestId;
    data.GuchiId = guchiId;
    const Json::JsonManager* json = Json::JsonManager::Instance();
    const auto* table = json ? json->Guchies().get(guestId) : nullptr;
    const Json::Entity::Guchi* g = table ? table->get(guchiId) : nullptr;
    // Past this point json is known to be non-null, since g came from it; the farewell check below
    // relies on that.
    if (!g) return std::nullopt;
    data.BalloonType = g->balloon_type;
    data.GuchiType = g->guchi_type;
    if (BalloonViewer* v = _viewer.Get())
        v->SetGraphics(g->balloon_text(), Utility::GetBallonBackground(g->balloon_type),
                       KindColor(g->balloon_type));

    SaveData::SaveManager* save = SaveData::SaveManager::Instance();
    const SaveData::GuchiTable* caught = save ? save->Guchies.Find(guestId) : nullptr;
    // With no save manager, or no entry for the guest, the complaint counts as never caught.
    const bool everCaught = caught && caught->Contains(guchiId);
    data.IsExitEventGuchi = !everCaught && json->ExitConversationEvents().contains(
                                               GameDef::GetExitConversationEvent(guestId, guchiId));

    // With potPrice 50, a price of 0 gives 50 and a sound, while a price of 30 gives 30 in
    // silence. A farewell line makes no sound either, as the player does not see it.
    if (price <= 0) {
        data.Price = potPrice;
        if (!data.IsExitEventGuchi)
            if (SoundManager* sound = SoundManager::Instance())
                sound->PlaySE(g->balloon_type == Json::Entity::BalloonType::IMPORTANT
                                  ? SoundManager::SE::Balloon2
                                  : SoundManager::SE::Balloon1);
    } else {
        data.Price = price;
    }

    // Applies to restored balloons too, so a farewell line that is still uncaught after loading is
    // registered and hidden again.
    if (data.IsExitEventGuchi) {
        if (auto* manager = Guest::GuestViewManager::Find())
            manager->AddExitConversationId(guestId, guchiId);
        HideAsFarewellLine();
    }
    return data;
}

void BalloonInitializer::HideAsFarewellLine() {
    engine::Object& o = GetObject();
    auto* group = o.GetComponent<engine::CanvasGroup>();
    // The balloon template already has a group; adding one covers objects built without it.
    if (!group) group = &o.AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
    // Transparency does not take the body out of the physics, so it is switched off separately to
    // keep an unseen box from pushing visible balloons.
    if (auto* rb = o.GetComponent<engine::Rigidbody2D>()) rb->SetSimulated(false);
    if (auto* receiver = o.GetComponent<BalloonTapReceiver>()) receiver->DisablePointer();
}

}  // namespace Yorrel::Scene::Main::Balloon
