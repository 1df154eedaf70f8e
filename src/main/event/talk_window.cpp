/*
 * Shows and hides a speech window through its CanvasGroup's alpha, at once or with a CanvasFader,
 * and ignores a null window.
 */
#include "main/event/talk_window.hpp"

#include "engine/object.hpp"
#include "engine/ui/canvas.hpp"
#include "ui/canvas_fader.hpp"

namespace Yorrel::Scene::Main::Event::Guest::TalkWindow {

void Reset(engine::Object* window) {
    if (!window) return;
    // The fader is stopped first, as one still running could write its own alpha over the zero.
    if (auto* fader = window->GetComponent<UI::CanvasFader>()) fader->SetEnabled(false);
    if (auto* group = window->GetComponent<engine::CanvasGroup>()) group->alpha = 0.0f;
}

void FadeIn(engine::Object* window, float seconds) {
    if (window) UI::CanvasFader::Begin(*window, false, seconds, true);
}

void FadeOutIfVisible(engine::Object* window, float seconds) {
    if (!window) return;
    auto* group = window->GetComponent<engine::CanvasGroup>();
    if (group && group->alpha != 0.0f) UI::CanvasFader::Begin(*window, true, seconds, true);
}

}  // namespace Yorrel::Scene::Main::Event::Guest::TalkWindow
