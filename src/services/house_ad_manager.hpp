#pragma once
// The "HouseAd" scene opened over the title. Without an ad network there is never a
// dialog to show: the scene closes itself as soon as it starts.
#include "engine/component.hpp"

namespace Halvo::Ads {

class HouseAdManager : public engine::Component {
public:
    /// Unloads the "HouseAd" scene.
    void CloseDialog();
    void Start() override;
};

/// Registers the "HouseAd" scene.
void RegisterHouseAdScene();

}  // namespace Halvo::Ads
