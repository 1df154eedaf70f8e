#pragma once
#include <string>

namespace Yorrel::Scene::Main::Event::Popup::Data {

/// A complaint heard for the first time.
struct GuchiData {
    int GuestId = 0;
    std::string Title;
    std::string Detail;
    int Type1 = 0;  ///< balloon type: picks the title frame
    int Type2 = 1;  ///< mood level of the guest picture shown
};

}  // namespace Yorrel::Scene::Main::Event::Popup::Data
