#pragma once
// Fever state shared by the stall. For now no fever ever starts.
#include "engine/observable.hpp"

namespace Yorrel::Scene::Main::Event::Popup::Fever {

class FeverManager {
public:
    /// A fever is running.
    static inline bool IsFeverBalloon = false;
    /// Published when a fever money reward has been paid.
    static engine::Subject<>& OnFeverMoneyEvent();
    static void OnFeverMoney() { OnFeverMoneyEvent().OnNext(); }
};

}  // namespace Yorrel::Scene::Main::Event::Popup::Fever
