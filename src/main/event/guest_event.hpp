#pragma once
// One event view: a short talk over the stall that ends by calling its completion.
#include <functional>

#include "engine/component.hpp"

namespace Yorrel::Scene::Main::Event::Guest {

class GuestEvent : public engine::Component {
public:
    virtual void StartEvent() = 0;
    virtual void EndEvent() = 0;

protected:
    /// Runs the stored completion once and tells the manager the event is over.
    void Complete();
    std::function<void()> _onComplete;
};

}  // namespace Yorrel::Scene::Main::Event::Guest
