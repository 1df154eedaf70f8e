#pragma once
// One scrolling list of a guest's complaints (one weight). It is handed its complaints and
// the guest's saved ones, and builds its rows the next time it becomes visible; after that
// it keeps them until it is handed data again.
#include <functional>
#include <optional>
#include <string>

#include "data/entity/guchi.hpp"
#include "data/entity/pop_level.hpp"
#include "data/ordered_map.hpp"
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "save/stored_collections.hpp"

namespace engine {
class Object;
class ScrollRect;
}  // namespace engine

namespace Yorrel::Scene::Main::Event::Guest {
class GuestEventReproduction;
}

namespace Yorrel::Scene::Guest {

class GuchiNodeController;
class GuchiViewController;

class GuchiListController : public engine::Component {
public:
    using Template = std::function<engine::Object&(engine::Object* parent)>;
    using Guchies = Json::OrderedMap<int, Json::Entity::Guchi>;

    /// A heard or plain row (carries a GuchiNodeController).
    Template guchiNodeTemplate;
    /// A locked row (carries a GuestLockNodeController).
    Template guchiLockNodeTemplate;
    engine::Ref<GuchiViewController> guchiView;
    engine::Ref<Main::Event::Guest::GuestEventReproduction> guestEventReproduction;
    /// The list's scroll view; rows go into its content.
    engine::Ref<engine::ScrollRect> _rect;
    /// Shown while the list has no rows.
    engine::Ref<engine::Object> emptyLabel;

    /// The data of the next build. `saves` are the guest's heard complaints (none: empty).
    void Inject(int guestId, Guchies guchies, const SaveData::GuchiTable* saves);
    /// Builds a row per complaint, in the order handed in.
    void InjectObjects();
    /// The tap on a heard complaint's row.
    void OnClickGuchi(engine::Ref<GuchiNodeController> node, int guchiId,
                      Json::Entity::PopLevel popLv, const std::string& title,
                      const std::string& detail);

    /// The row built for a complaint, or null.
    engine::Object* NodeOf(int guchiId) const;

    void OnEnable() override;
    void LateUpdate() override;

private:
    void BuildIfShown();
    int _guestId = 0;
    std::optional<Guchies> _guchies;
    std::optional<SaveData::GuchiTable> _saves;
};

}  // namespace Yorrel::Scene::Guest
