#pragma once
// Makes the popup of each discovery from its template, as a hidden child of this object.
#include <functional>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "main/popup/data/food_data.hpp"
#include "main/popup/data/guchi_data.hpp"
#include "main/popup/data/guest_data.hpp"
#include "main/popup/data/level_up_data.hpp"

namespace engine {
class Object;
}

namespace Yorrel::Json {
class JsonManager;
}

namespace Yorrel::Scene::Main::Event::Popup {

class NewGuchi;
class NewGuest;
class NewFood;
class LevelUp;

class PopupGenerator : public engine::Component {
public:
    /// Builds one popup under `parent`; its root carries the popup's controller.
    using Template = std::function<engine::Object&(engine::Object* parent)>;
    Template _guchiPopupTemplate;
    Template _guestPopupTemplate;
    Template _foodPopupTemplate;
    Template _levelupPopupTemplate;
    engine::Ref<Json::JsonManager> _jsonManager;

    /// Each returns the new, hidden popup, or null (logged) when it cannot be made: no
    /// template, a template without the kind's controller, or an unknown character.
    NewGuchi* CreateGuchiPopup(const Data::GuchiData& data);
    NewGuest* CreateGuestPopup(const Data::GuestData& data);
    NewFood* CreateFoodPopup(const Data::FoodData& data);
    LevelUp* CreateLevelUpPopup(const Data::LevelUpData& data);

    void Awake() override;

private:
    template <class T>
    T* Create(const Template& tmpl, const char* kind);
};

}  // namespace Yorrel::Scene::Main::Event::Popup
