/*
 * Keeps the subject in a function-local static, so the first caller creates it.
 */
#include "main/fever/fever_manager.hpp"

namespace Yorrel::Scene::Main::Event::Popup::Fever {

engine::Subject<>& FeverManager::OnFeverMoneyEvent() {
    static engine::Subject<> s;
    return s;
}

}  // namespace Yorrel::Scene::Main::Event::Popup::Fever
