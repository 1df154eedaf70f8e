#pragma once
// Keeps a text inside its rectangle: whenever the text changes, its font shrinks from
// `largest` (one point at a time, down to `smallest`) until the text fits.
#include <string>

#include "engine/component.hpp"

namespace Yorrel::Scene::Guest {

class FitText : public engine::Component {
public:
    float largest = 28;
    float smallest = 14;

    void LateUpdate() override;

private:
    std::string _fitted;
    bool _done = false;
};

}  // namespace Yorrel::Scene::Guest
