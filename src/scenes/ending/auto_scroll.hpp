#pragma once
// Scrolls the story text up by a fixed step every frame until its end is in view, then
// settles back where no line of text is cut by the view's top edge. The step is per frame,
// not per second, and ignores the time scale.
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Object;
class ScrollRect;
}  // namespace engine

namespace Yorrel::Scene::Ending {

class AutoScroll : public engine::Component {
public:
    /// Canvas units the text moves up per frame.
    float scrollSpeed = 1.0f;

    void Awake() override;
    void Update() override;

private:
    /// How far the view's top edge runs into the line of text it crosses (0 for none).
    float CutLine() const;

    engine::Ref<engine::ScrollRect> _scroll;
    engine::Ref<engine::Object> _content;
    bool _stopped = false;
};

}  // namespace Yorrel::Scene::Ending
