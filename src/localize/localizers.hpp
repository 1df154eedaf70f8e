#pragma once
// Components that keep a screen element in the current language: a system text, a
// picture, a button's pictures; and one that hides an element in some languages.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "localize/language.hpp"

namespace Yorrel::Localize {

using Json::Entity::Language;

struct LanguageSpritePair {
    LanguageSpritePair() = default;
    LanguageSpritePair(Language lang, std::shared_ptr<engine::Sprite> picture)
        : language(lang), sprite(std::move(picture)) {}
    Language language = Language::Jp;
    std::shared_ptr<engine::Sprite> sprite;
};

/// The first pair's picture for this language, or none.
std::shared_ptr<engine::Sprite> SpriteFor(const std::vector<LanguageSpritePair>& pairs,
                                          Language language);
/// A pair per language, each loaded from "{Lang}/" + path.
std::vector<LanguageSpritePair> LocalizedSprites(const std::string& path);

/// A screen text by its system key in a language; null when the key names no text.
using SystemTextLookup =
    std::function<const std::string*(const std::string& key, Language language)>;

class TextLocalizer : public engine::Component {
public:
    engine::Ref<engine::Text> _textComponent;
    /// Where the texts come from (the master data's system table, handed in by whoever
    /// builds the label); without one the text is left alone.
    SystemTextLookup _systemTexts;
    std::string _systemKey;

    void UpdateText(Language language);
    void Start() override;
};

class ImageLocalizer : public engine::Component {
public:
    std::vector<LanguageSpritePair> _localizeSprites;
    engine::Ref<engine::Image> _image;

    void UpdateImage(Language language);
    void Start() override;
};

class ButtonLocalizer : public engine::Component {
public:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Button> _button;
    std::vector<LanguageSpritePair> _localizeDefaultSprites;
    std::vector<LanguageSpritePair> _localizePressedSprites;

    void UpdateImage(Language language);
    void Awake() override;
};

class HideByLanguage : public engine::Component {
public:
    std::vector<Language> _hiddenLanguageList;
    void UpdateVisible(Language language);
    void Start() override;
};

}  // namespace Yorrel::Localize
