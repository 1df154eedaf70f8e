#pragma once
// Fades of the events' speech windows, on the unscaled clock (conversations stop the
// scaled one).
namespace engine {
class Object;
}

namespace Yorrel::Scene::Main::Event::Guest::TalkWindow {

/// Hides the window at once, ending any fade it runs (a new run starts clean).
void Reset(engine::Object* window);
/// Fades the window in over `seconds`.
void FadeIn(engine::Object* window, float seconds);
/// Fades the window out over `seconds` when it is visible at all.
void FadeOutIfVisible(engine::Object* window, float seconds);

}  // namespace Yorrel::Scene::Main::Event::Guest::TalkWindow
