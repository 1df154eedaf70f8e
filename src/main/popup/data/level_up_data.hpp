#pragma once

namespace Yorrel::Scene::Main::Event::Popup::Data {

/// A guest's new familiarity level (1 to 4).
struct LevelUpData {
    int GuestId = 0;
    int Level = 1;
};

}  // namespace Yorrel::Scene::Main::Event::Popup::Data
