#pragma once
// Hides its object as soon as it is created (an element the template keeps visible for
// editing but the screen shows later).
#include "engine/component.hpp"
#include "engine/object.hpp"

namespace Yorrel::Scene::Title {

class HideOnAwake : public engine::Component {
public:
    bool _isEnable = true;
    void Awake() override {
        if (_isEnable) GetObject().SetActive(false);
    }
};

}  // namespace Yorrel::Scene::Title
