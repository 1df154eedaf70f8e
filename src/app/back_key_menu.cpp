/*
 * Builds a yes/no popup and wires its two buttons. Create assembles the object tree and fills in
 * the references, and Awake then subscribes the click sounds. The caller supplies the question and
 * the Yes action through SetBackKeyMenu. No destroys the popup itself, while Yes only plays a
 * sound here and leaves everything else to the added action.
 */
#include "app/back_key_menu.hpp"

#include "app/sound_manager.hpp"
#include "app/ui_kit.hpp"
#include "engine/ui/canvas.hpp"

namespace Yorrel {

void BackKeyMenu::Awake() {
    if (auto* yes = _yes.Get()) AddSubscription(yes->onClick.Subscribe([this] { OnClickYes(); }));
    if (auto* no = _no.Get()) AddSubscription(no->onClick.Subscribe([this] { OnClickNo(); }));
}

// The action joins the sound subscription on Yes instead of replacing it.
void BackKeyMenu::SetBackKeyMenu(const std::string& text, std::function<void()> action) {
    if (auto* t = _text.Get()) t->SetText(text);
    if (auto* yes = _yes.Get()) yes->AddListener(std::move(action));
}

void BackKeyMenu::OnClickYes() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::Select);
}

void BackKeyMenu::OnClickNo() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySE(SoundManager::SE::Back);
    GetObject().Destroy();
}

engine::Object& BackKeyMenu::Create(engine::Object* parent) {
    using namespace engine;
    // Holds Awake back until the references below are set. Otherwise Awake would run inside
    // AddComponent with _yes and _no still empty, and its null checks would silently skip both
    // subscriptions.
    World::BuildScope scope;
    Object& root = Object::Create("BackKeyMenu", parent);
    root.size = {720, 1280};
    root.AddComponent<ColorRect>().color = Color::Hex(0x000000, 0.55f);  // also swallows touches
    Object& panel = UiKit::Panel(root, "Panel", {600, 360});
    Object& label = Object::Create("Text", &panel);
    label.size = {520, 180};
    label.position = {0, 60};
    auto& text = label.AddComponent<Text>();
    text.style.fontSize = 32;
    text.style.hAlign = HAlign::Center;
    text.style.vAlign = VAlign::Middle;
    text.color = Color::Hex(0x3a2412);
    auto& menu = root.AddComponent<BackKeyMenu>();
    menu._text = Ref<Text>(&text);
    // WideButton makes faces 220 wide, so centres at -130 and 130 leave a gap of 40 between them.
    menu._yes = Ref<Button>(&UiKit::WideButton(panel, "Yes", "BUTTON_YES_TEXT", {-130, -110}));
    menu._no = Ref<Button>(&UiKit::WideButton(panel, "No", "BUTTON_NO_TEXT", {130, -110}));
    return root;
}

}  // namespace Yorrel
