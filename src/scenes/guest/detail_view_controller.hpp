#pragma once
// One met guest's details: name, favourite foods, picture at the regular level, profile,
// the ending replay once the guest's ending has been played, and the complaints on three
// tabs by weight (each list built the first time its tab is shown).
#include <array>
#include <memory>
#include <vector>

#include "data/entity/character.hpp"
#include "data/entity/guchi.hpp"
#include "data/entity/pop_level.hpp"
#include "data/ordered_map.hpp"
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Button;
class Image;
class Object;
class Text;
struct Sprite;
}  // namespace engine

namespace Yorrel::Scene::Guest {

class GuchiListController;

class DetailViewController : public engine::Component {
public:
    using Guchies = Json::OrderedMap<int, Json::Entity::Guchi>;

    engine::Ref<engine::Image> guestImage;
    engine::Ref<engine::Text> guestName;
    std::vector<engine::Ref<engine::Image>> foodImages;
    engine::Ref<engine::Text> guestDetail;
    engine::Ref<engine::Object> endingButton;
    /// Index 0 LIGHT, 1 NORMAL, 2 IMPORTANT.
    std::vector<engine::Ref<GuchiListController>> guchiLists;
    /// Tab n (from 1) is tabButtons[n - 1] with tabViews[n - 1].
    std::vector<engine::Ref<engine::Button>> tabButtons;
    std::vector<engine::Ref<engine::Object>> tabViews;

    void ShowDetailView(int id);
    /// The tab buttons.
    void OnSwitchTab(int tabid);
    void SwitchTab(int tabId);
    /// The close button.
    void CloseDetailView();
    /// The ending button: the guest's ending in the ending scene.
    void ShowEndingScene();
    /// The replayed ending was left: banner and the scenario's music again.
    void OnCallbackEventComplete();
    void InitializeDetail();
    void InitializeDetailTab(const Json::Entity::Character& character, bool isEventShown);
    void InitializeGuchiTabs();
    /// The complaints split by weight, each keeping the given order.
    static std::array<Guchies, 3> RearrangeGuchiList(const Guchies& guchies);
    void SwitchCharacterSprite(Json::Entity::PopLevel level);
    /// The guest's picture for a level, loaded once per opening.
    std::shared_ptr<engine::Sprite> GetGuestImage(Json::Entity::PopLevel level);

    bool IsShown() const;
    int GuestId() const { return _guestId; }
    /// The tab shown (from 1), 0 before the first opening.
    int CurrentTab() const { return _currentTab; }

private:
    int _guestId = 0;
    int _currentTab = 0;
    std::array<std::shared_ptr<engine::Sprite>, 4> _guestImages;
    std::array<bool, 4> _guestImageLoaded{};
};

}  // namespace Yorrel::Scene::Guest
