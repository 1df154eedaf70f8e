#pragma once

namespace Yorrel::Scene::Main::Event::Popup::Data {

/// A character's first visit.
struct GuestData {
    int GuestId = 0;
};

}  // namespace Yorrel::Scene::Main::Event::Popup::Data
