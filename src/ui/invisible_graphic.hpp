#pragma once
// A touch area: it takes part in hit-testing like any picture but draws nothing.
#include "engine/ui/graphic.hpp"

namespace Yorrel::UI {

class InvisibleGraphic : public engine::Graphic {
public:
    void Draw(engine::Renderer&, const engine::DrawContext&) override {}
};

}  // namespace Yorrel::UI
