/*
 * Listens to the four report streams of PopupManager::Reported() and appends a copy of what
 * arrives to the matching vector. A test keeps one alive while it acts, then reads the vectors.
 */
#pragma once
// Records the discovery reports as the game makes them, for the length of one test.
#include <vector>

#include "engine/observable.hpp"
#include "main/popup/popup_manager.hpp"

namespace popuptest {

class PopupReports {
public:
    PopupReports() {
        using Yorrel::Scene::Main::Event::Popup::PopupManager;
        namespace D = Yorrel::Scene::Main::Event::Popup::Data;
        auto& r = PopupManager::Reported();
        _subs.push_back(r.guest.Subscribe([this](const D::GuestData& d) { guests.push_back(d); }));
        _subs.push_back(r.guchi.Subscribe([this](const D::GuchiData& d) { guchies.push_back(d); }));
        _subs.push_back(r.food.Subscribe([this](const D::FoodData& d) { foods.push_back(d); }));
        _subs.push_back(
            r.levelUp.Subscribe([this](const D::LevelUpData& d) { levelUps.push_back(d); }));
    }
    // The callbacks capture this, so a copy would hold subscriptions that fill the original's
    // vectors. Deleting the copy leaves no implicit move either.
    PopupReports(const PopupReports&) = delete;
    PopupReports& operator=(const PopupReports&) = delete;

    std::vector<Yorrel::Scene::Main::Event::Popup::Data::GuestData> guests;
    std::vector<Yorrel::Scene::Main::Event::Popup::Data::GuchiData> guchies;
    std::vector<Yorrel::Scene::Main::Event::Popup::Data::FoodData> foods;
    std::vector<Yorrel::Scene::Main::Event::Popup::Data::LevelUpData> levelUps;

private:
    // Declared after the vectors and so destroyed before them: the subscriptions go while the
    // vectors their callbacks write to still exist.
    std::vector<engine::Subscription> _subs;
};

}  // namespace popuptest
