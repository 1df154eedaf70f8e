/*
 * Builds the rating prompt in code and handles its three answers. Create lays out the panel and
 * binds the buttons; Start later fills in the message and the guest's picture, both picked by
 * whether the scenario is cleared. Yes and never switch IsReview off, which ends further prompts,
 * while no leaves it on. The answers save through SaveReview and end in Close, and _answered lets
 * just the first one count.
 */
#include "scenes/review/ui_controller.hpp"

#include "app/sound_manager.hpp"
#include "app/ui_kit.hpp"
#include "app/utility.hpp"
#include "data/json_manager.hpp"
#include "data/links.hpp"
#include "engine/bound.hpp"
#include "engine/device.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "save/save_manager.hpp"
#include "ui/button01.hpp"

namespace Yorrel::Scene::Review {
using namespace engine;

namespace {
void Play(SoundManager::SE se) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySE(se);
}

bool Cleared() {
    const SaveManager* save = SaveManager::Instance();
    return save && save->IsGameClear;
}
}  // namespace

std::shared_ptr<Texture> UIController::GetCharaTexture(const std::string& fileName) {
    return Texture::Load("Common/Textures/chara/" + fileName);
}

void UIController::Start() {
    if (Text* message = _message.Get())
        message->SetText(UiKit::SystemText(Cleared() ? "REVIEW_TEXT2" : "REVIEW_TEXT1"));
    Image* chara = _chara.Get();
    // The picture is optional: without an image or a texture the message set above still stands.
    if (!chara) return;
    auto texture = GetCharaTexture(Cleared() ? CHARA_CLEARED : CHARA_NOT_CLEARED);
    if (!texture) return;
    // The template's pivot stays where it was, whatever the new picture's size.
    const Vec2 pivot = chara->sprite ? chara->sprite->pivot : Vec2{0.5f, 0.5f};
    chara->SetSprite(Sprite::FromTexture(texture, pivot));
    // This replaces the 260 by 420 set in Create; the 0.75 scale set there still applies.
    chara->SetNativeSize();
}

void UIController::Update() {
    // The innermost layer: the key is "not now", not the stall's return-to-title menu.
    if (!_answered && ::Yorrel::Utility::IsDownBackKey()) OnClickNo();
}

void UIController::OnClickYes() {
    if (_answered) return;
    Play(SoundManager::SE::Select);
    if (SaveManager* save = SaveManager::Instance()) {
        // The answer is saved before the store opens, so it does not depend on the player coming
        // back from there. With no link configured the prompt still closes and counts as answered.
        save->IsReview = false;
        save->SaveReview();
    }
    if (const std::string link = Json::ConfiguredLink("STORE_URL_ANDROID"); !link.empty())
        Device::OpenUrl(link);
    else
        Log::Info("review: no store link configured in the master data");
    Close();
}

void UIController::OnClickNo() {
    if (_answered) return;
    Play(SoundManager::SE::Back);
    // IsReview stays as it is, so the countdown in ReviewManager can bring the prompt back.
    if (SaveManager* save = SaveManager::Instance()) save->SaveReview();
    Close();
}

void UIController::OnClickNever() {
    if (_answered) return;
    Play(SoundManager::SE::Back);
    if (SaveManager* save = SaveManager::Instance()) {
        save->IsReview = false;
        save->SaveReview();
    }
    Close();
}

void UIController::Close() {
    // Set before Destroy so that a further tap or back key in the same frame finds the prompt
    // already answered.
    _answered = true;
    GetObject().Destroy();
}

Object& UIController::Create(Object* parent) {
    World::BuildScope scope;
    const Color ink = Color::Hex(0x3a2412);
    Object& root = Object::Create("ReviewCanvas", parent);
    root.size = {720, 1280};
    root.AddComponent<ColorRect>().color = Color::Hex(0x000000, 0.6f);  // swallows touches
    auto& ui = root.AddComponent<UIController>();

    Object& panel = UiKit::Panel(root, "Panel", {640, 980});
    panel.position = {0, -20};
    // The guest stands behind a strip of counter, as at the stall.
    Object& chara = Object::Create("Chara", &panel);
    chara.position = {0, 230};
    chara.size = {260, 420};
    chara.scale = {0.75f, 0.75f};
    chara.AddComponent<Image>().raycastTarget = false;
    ui._chara = Ref<Image>(chara.GetComponent<Image>());
    Object& counter = Object::Create("Counter", &panel);
    counter.size = {380, 34};
    counter.position = {0, 90};
    counter.AddComponent<ColorRect>().color = Color::Hex(0x8a5530);
    Object& edge = Object::Create("Edge", &counter);
    edge.size = {380, 8};
    // With centred positions the edge covers 9 to 17 above the counter's middle, flush with its
    // top at 34 / 2 = 17.
    edge.position = {0, 13};
    edge.AddComponent<ColorRect>().color = Color::Hex(0xc08552);

    Text& message = UiKit::Label(panel, "Message", "", {0, -50}, {540, 190}, 28, ink);
    message.style.lineSpacing = 1.2f;
    ui._message = Ref<Text>(&message);

    struct Answer {
        const char* name;
        const char* key;
        float y;
        void (UIController::*handler)();
    };
    // Steps of 100 against a height of 84 leave 16 between the buttons; a member pointer per row
    // lets one loop bind the three handlers.
    const Answer answers[] = {
        {YES_BUTTON, "REVIEW_YES_TEXT", -200, &UIController::OnClickYes},
        {NO_BUTTON, "REVIEW_NO_TEXT", -300, &UIController::OnClickNo},
        {NEVER_BUTTON, "REVIEW_NEVER_TEXT", -400, &UIController::OnClickNever}};
    for (const Answer& a : answers) {
        Button& b = UiKit::WideButton(panel, a.name, a.key, {0, a.y});
        Object& o = b.GetObject();
        o.size = {400, 84};
        // The label is a child with a size of its own, so it is resized along with the button.
        if (Object* label = o.Find("Label")) label->size = {360, 70};
        o.AddComponent<UI::Button01>();
        b.AddListener(Bound(ui, a.handler));
    }
    return root;
}

}  // namespace Yorrel::Scene::Review
