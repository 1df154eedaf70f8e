#pragma once
// What the generator needs to know from the scenario files: which character pictures and
// ending stills exist, and the foods' names for the lettering on the stocking buttons.
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace artgen {

/// One character's picture names (without folder) and its look number (the number in its
/// picture names: id for the main cast, id + 20 for the additional cast).
struct CharacterPictures {
    int look = 0;
    std::vector<std::string> standing;     ///< by level 1..4
    std::vector<std::string> backgrounds;  ///< by level 1..4
    std::string icon, cell;
    int endingId = 0;  ///< 0: none
};

struct ScenarioPictures {
    std::vector<CharacterPictures> characters;
    /// Ending still numbers (the main scenario's ids, the additional one's ids + 100) with
    /// the look of the character whose ending it is, 0 for the scenario's own endings.
    std::map<int, int> stills;
};

/// Food names by id in Jp, Cn, Tw, Kr, En order; empty when the data has none.
using FoodNames = std::map<int, std::array<std::string, 5>>;

struct MasterArt {
    ScenarioPictures main, additional;
    FoodNames foods;
};

/// Reads masterData.json and additionalData_1.json from the data folder. A missing,
/// unreadable or still empty part falls back to the standard cast (1..10 and 21..26) and
/// standard ending numbers, with a note on stderr.
MasterArt ReadMasterArt(const std::filesystem::path& dataDir);

/// The standard picture names of a look number, by the project's naming rule.
CharacterPictures StandardPictures(int look);

}  // namespace artgen
