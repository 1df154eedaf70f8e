/*
 * Keeps texts, pictures and buttons in the current language. The text, image and button components
 * find their targets on their own object, then subscribe to LocalizeManager, which calls the
 * update method at once and again on each change. HideByLanguage instead reads the language a
 * single time.
 */
#include "localize/localizers.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "localize/localize_manager.hpp"
#include "localize/resources_localizer.hpp"

namespace Yorrel::Localize {
using Halvo::Localize::LocalizeManager;

std::shared_ptr<engine::Sprite> SpriteFor(const std::vector<LanguageSpritePair>& pairs,
                                          Language language) {
    for (const auto& p : pairs)
        if (p.language == language) return p.sprite;
    return nullptr;
}

std::vector<LanguageSpritePair> LocalizedSprites(const std::string& path) {
    std::vector<LanguageSpritePair> out;
    // A pair is added for each language whatever the load returns.
    for (Language l : Json::Entity::kAllLanguages)
        out.emplace_back(
            l, engine::Sprite::Load(Halvo::Localize::ResourcesLocalizer::LocalizedPath(path, l)));
    return out;
}

void TextLocalizer::UpdateText(Language language) {
    engine::Text* text = _textComponent.Get();
    if (!text || !_systemTexts) return;
    const std::string* message = _systemTexts(_systemKey, language);
    if (!message) {
        engine::Log::Error("screen text key not in the master data: \"" + _systemKey + "\"");
        // An unknown key leaves the text already on screen as it was.
        return;
    }
    text->SetText(*message);
}

void TextLocalizer::Start() {
    // A target set by whoever built the label is kept; the search is only the fallback.
    if (!_textComponent)
        _textComponent = engine::Ref<engine::Text>(GetObject().GetComponent<engine::Text>());
    // The callback captures this, so it must end with the component; World::DestroyNow clears a
    // component's subscriptions before freeing it.
    AddSubscription(
        LocalizeManager::CurrentLanguage().Subscribe([this](Language l) { UpdateText(l); }));
}

void ImageLocalizer::UpdateImage(Language language) {
    engine::Image* image = _image.Get();
    if (!image) return;
    // A language without a pair clears the picture instead of keeping the previous language's.
    image->sprite = SpriteFor(_localizeSprites, language);
}

void ImageLocalizer::Start() {
    if (!_image) _image = engine::Ref<engine::Image>(GetObject().GetComponent<engine::Image>());
    AddSubscription(
        LocalizeManager::CurrentLanguage().Subscribe([this](Language l) { UpdateImage(l); }));
}

void ButtonLocalizer::UpdateImage(Language language) {
    engine::Image* image = _image.Get();
    engine::Button* button = _button.Get();
    // One lookup serves both the image and the button, so they show the same normal picture.
    auto normal = SpriteFor(_localizeDefaultSprites, language);
    if (image) image->sprite = normal;
    if (button) {
        button->normalSprite = normal;
        button->pressedSprite = SpriteFor(_localizePressedSprites, language);
        button->targetGraphic = _image;
    }
}

// Done in Awake, so the sprites are in place before any Start, and even while this component is
// disabled, as long as its object is active.
void ButtonLocalizer::Awake() {
    if (!_image) _image = engine::Ref<engine::Image>(GetObject().GetComponent<engine::Image>());
    if (!_button) _button = engine::Ref<engine::Button>(GetObject().GetComponent<engine::Button>());
    AddSubscription(
        LocalizeManager::CurrentLanguage().Subscribe([this](Language l) { UpdateImage(l); }));
}

void HideByLanguage::UpdateVisible(Language language) {
    const bool hidden = std::find(_hiddenLanguageList.begin(), _hiddenLanguageList.end(),
                                  language) != _hiddenLanguageList.end();
    GetObject().SetActive(!hidden);
}

// No subscription is taken, so a later language change leaves the visibility as decided here.
void HideByLanguage::Start() { UpdateVisible(LocalizeManager::CurrentLanguage().Value()); }

}  // namespace Yorrel::Localize
