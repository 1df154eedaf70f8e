#pragma once
// Whether the game can play from a whole store brought in from elsewhere (a save code, a
// backup), decided before anything of the player's store is touched.
#include <array>
#include <memory>
#include <string>

#include "save/save_code.hpp"

namespace Yorrel::Json {
class JsonManager;
}

namespace Yorrel::SaveData {

/// The master data of both scenarios, read from the asset roots for one check.
class BothScenarios {
public:
    BothScenarios();
    ~BothScenarios();
    /// False, with the reason in `why`, when either file cannot be used.
    bool Load(std::string& why);
    std::array<const Json::JsonManager*, 2> Get() const;

private:
    std::array<std::unique_ptr<Json::JsonManager>, 2> _data;
};

/// One line saying why the game cannot start from `image`, or "" when it can: a value its
/// own readers refuse (the same checks a load makes, on a scratch copy), the language
/// setting naming no language, or an id the scenario's master data does not have (foods,
/// seated and met guests, heard complaints of a known guest, balloons).
std::string CheckStoreImage(const StoreImage& image,
                            const std::array<const Json::JsonManager*, 2>& masterData);

}  // namespace Yorrel::SaveData
