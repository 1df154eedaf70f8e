/*
 * Builds the common pieces of the interface: panels, pictures, buttons and labels. Each builder
 * creates a child of the given parent, sets it up and returns the object or component, so the
 * caller can adjust it further. Where a picture cannot be loaded, a flat coloured rectangle stands
 * in, keeping the element visible. Translated labels go through SystemLabel, whose binding looks
 * the key up again through SystemText when the language changes.
 */
#include "app/ui_kit.hpp"

#include "data/json_manager.hpp"
#include "engine/world.hpp"
#include "localize/localize_manager.hpp"

namespace Yorrel::UiKit {
using namespace engine;

namespace {
/// Keeps a text on its system key in the current language.
class SystemTextBinding : public Component {
public:
    // Both fields must be set before Awake runs, because the subscription made there uses them.
    std::string key;
    Ref<Text> text;
    void Awake() override {
        // The emitted language is ignored, as SystemText does the lookup itself. The label starts
        // empty, so its first text comes through this subscription too.
        AddSubscription(Halvo::Localize::LocalizeManager::CurrentLanguage().Subscribe([this](auto) {
            if (Text* t = text.Get()) t->SetText(SystemText(key));
        }));
    }
};
}  // namespace

std::string SystemText(const std::string& key) {
    if (const Json::JsonManager* json = Json::JsonManager::Instance())
        if (const auto* entry = json->System().get(key)) return entry->message();
    // With no JSON manager or no such entry, the key itself is shown, for example
    // "BUTTON_YES_TEXT", which makes a missing text easy to spot.
    return key;
}

Object& Panel(Object& parent, const std::string& name, Vec2 size) {
    Object& panel = Object::Create(name, &parent);
    panel.size = size;
    auto& img = panel.AddComponent<Image>();
    img.sprite = Sprite::Load("Common/Textures/ui/popup_frame");
    if (!img.sprite) panel.AddComponent<ColorRect>().color = Color::Hex(0xf6e7c8);
    return panel;
}

Image& Picture(Object& parent, const std::string& name, const std::string& resourcePath,
               Vec2 position, Vec2 size) {
    Object& o = Object::Create(name, &parent);
    o.position = position;
    auto& img = o.AddComponent<Image>();
    img.sprite = Sprite::Load(resourcePath);
    // Both sides must be positive for the size to count; {0, 50} falls back to the picture's
    // native size. With neither a usable size nor a picture, the object keeps its default size.
    if (size.x > 0 && size.y > 0)
        o.size = size;
    else if (img.sprite)
        img.SetNativeSize();
    // This adds a second graphic beside the empty Image, which callers that change touch handling
    // must remember.
    if (!img.sprite) o.AddComponent<ColorRect>().color = Color::Hex(0x8a5a3a, 0.8f);
    return img;
}

Image& Decoration(Object& parent, const std::string& name, const std::string& resourcePath,
                  Vec2 position, Vec2 size) {
    Image& img = Picture(parent, name, resourcePath, position, size);
    img.raycastTarget = false;
    if (auto* flat = img.GetObject().GetComponent<ColorRect>()) flat->raycastTarget = false;
    return img;
}

Button& WideButton(Object& parent, const std::string& name, const std::string& systemKey,
                   Vec2 position) {
    Object& o = Object::Create(name, &parent);
    o.position = position;
    // The label's box of 176 by 60 leaves a margin of 22 at each side and 12 above and below.
    o.size = {220, 84};
    auto& img = o.AddComponent<Image>();
    auto& button = o.AddComponent<Button>();
    button.normalSprite = Sprite::Load("Common/Textures/ui/btn_wide_normal");
    button.pressedSprite = Sprite::Load("Common/Textures/ui/btn_wide_pressed");
    // Set by hand so that the normal face shows before the first press.
    img.sprite = button.normalSprite;
    if (!img.sprite) o.AddComponent<ColorRect>().color = Color::Hex(0xc0392b);
    button.targetGraphic = Ref<Image>(&img);
    // On one line inside the face, clear of the rim: long words shrink instead.
    Text& label = SystemLabel(o, "Label", systemKey, {0, 0}, {176, 60}, 30, Color::White());
    // The text starts at size 30 and may shrink to 16.
    OneLine(label, 16);
    return button;
}

Button& IconButton(Object& parent, const std::string& name, const std::string& picture,
                   Vec2 position, Vec2 size) {
    // Picture rather than Decoration, because the image must keep receiving touches. Its size rule
    // applies here as well, so a zero size means the native one.
    Image& img = Picture(parent, name, picture, position, size);
    auto& button = img.GetObject().AddComponent<Button>();
    button.targetGraphic = Ref<Image>(&img);
    button.normalSprite = img.sprite;
    return button;
}

Text& Label(Object& parent, const std::string& name, const std::string& textOrEmpty, Vec2 position,
            Vec2 size, float fontSize, Color color, HAlign align) {
    Object& o = Object::Create(name, &parent);
    o.position = position;
    o.size = size;
    auto& t = o.AddComponent<Text>();
    t.text = textOrEmpty;
    t.color = color;
    t.style.fontSize = fontSize;
    t.style.hAlign = align;
    // A default that callers may override through the returned reference, as the data error screen
    // does for its long message.
    t.style.vAlign = VAlign::Middle;
    return t;
}

Text& OneLine(Text& text, float smallest) {
    // Shrinking replaces wrapping here, so text that is too wide gets smaller instead of taking a
    // second line.
    text.style.wrap = false;
    text.minFontSize = smallest;
    return text;
}

Text& SystemLabel(Object& parent, const std::string& name, const std::string& systemKey,
                  Vec2 position, Vec2 size, float fontSize, Color color) {
    World::BuildScope scope;  // the binding's Awake must see its key
    // Created empty; the binding supplies the text once this scope ends and its Awake runs.
    Text& t = Label(parent, name, "", position, size, fontSize, color);
    auto& b = t.GetObject().AddComponent<SystemTextBinding>();
    b.key = systemKey;
    b.text = Ref<Text>(&t);
    return t;
}

}  // namespace Yorrel::UiKit
