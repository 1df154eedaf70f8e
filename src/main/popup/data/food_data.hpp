#pragma once
#include <string>

namespace Yorrel::Scene::Main::Event::Popup::Data {

/// A food released for buying.
struct FoodData {
    int FoodId = 0;
    std::string Title;
    std::string Detail;
};

}  // namespace Yorrel::Scene::Main::Event::Popup::Data
