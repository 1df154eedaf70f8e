/*
 * Chooses the renderer's font face from the language and keeps it current through a subscription
 * to LocalizeManager.
 */
#include "localize/font_face.hpp"

#include "localize/localize_manager.hpp"

namespace Halvo::Localize {

engine::FontFace FontFaceFor(Language language) {
    switch (language) {
        case Language::Cn:
            return engine::FontFace::SimplifiedChinese;
        case Language::Tw:
            return engine::FontFace::TraditionalChinese;
        case Language::Kr:
            return engine::FontFace::Korean;
        case Language::Jp:
        case Language::En:
            return engine::FontFace::Japanese;
    }
    return engine::FontFace::Japanese;
}

void FollowLanguageWithFontFace() {
    // Static, so the subscription outlives this call; calling again replaces it. Subscribing also
    // sets the face at once.
    static engine::Subscription follow;
    follow = LocalizeManager::CurrentLanguage().Subscribe(
        [](Language l) { engine::Renderer::SetCurrentFace(FontFaceFor(l)); });
}

}  // namespace Halvo::Localize
