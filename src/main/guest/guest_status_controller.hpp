#pragma once
// Where a seated guest is in its visit.
#include "engine/component.hpp"

namespace Yorrel::Scene::Main::Guest {

enum class GuestStatus : int {
    READY = 0,
    ACTIVE = 1,
    FADEOUT = 3,
    TERM = 4,
    EVENT = 5,
    EXIT_CONVERSATION = 6,
    ADVISE = 7
};

class GuestStatusController : public engine::Component {
public:
    void SetStatus(GuestStatus status) { _status = status; }
    GuestStatus GetStatus() const { return _status; }

private:
    GuestStatus _status = GuestStatus::READY;
};

}  // namespace Yorrel::Scene::Main::Guest
