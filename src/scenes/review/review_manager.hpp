#pragma once
// Asks for a store rating once enough of the scenario has been seen: each start of the
// stall counts down, and the prompt comes at the first qualifying start and then at every
// fifth, until the player answers yes or never.
#include <functional>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Object;
}

namespace Yorrel::Scene::Review {

class ReviewManager : public engine::Component {
public:
    /// Share of the scenario's complaints, in percent, heard before the prompt may come
    /// (a cleared scenario always qualifies).
    static constexpr int HEARD_PERCENT_MIN = 20;

    /// The prompt's template, created under `_promptParent`.
    std::function<engine::Object&(engine::Object* parent)> _reviewPrefb;
    engine::Ref<engine::Object> _promptParent;

    /// The prompt may come (the countdown aside): `heard` is at least a fifth of `all`, or
    /// the scenario is cleared. With no complaints at all there is no share: never.
    static bool Qualifies(long long heard, long long all, bool cleared);
    /// The same for the playing scenario's save and master data.
    static bool IsQualified();

    void Start() override;
};

/// Puts a review manager into every start of the stall. Call once at start-up.
void RegisterReviewManager();

}  // namespace Yorrel::Scene::Review
