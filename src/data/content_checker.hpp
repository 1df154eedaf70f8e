#pragma once
// Checks a master-data file the way the game will use it, so writers see every fault with
// its place before the game meets it.
#include <string_view>
#include <vector>

#include "data/content_problem.hpp"

namespace Yorrel::Json {

struct MasterTables;

/// Every problem of the file `text` for scenario scenarioId, each with fileName as its
/// file; empty when the file is fit for the game. Besides what the loader refuses (keys
/// missing or mistyped, ids twice in a table) it checks references between tables,
/// farewell conversations, complaint flags and prerequisites, pictures per level, texts in
/// all five languages, the System and Ids keys the code reads, endings and music indices.
std::vector<ContentProblem> CheckContent(std::string_view text, int scenarioId,
                                         std::string_view fileName);

/// What the game plays with but a writer should know, in the same form: links of the Ids
/// table (keys with "URL") still on a placeholder, whose buttons the game hides. Empty for
/// a file that cannot be read (CheckContent says why).
std::vector<ContentProblem> ContentWarnings(std::string_view text, std::string_view fileName);

/// The checks beyond reading, on tables already built: appends every problem (file left
/// empty). The game's loader refuses tables with any, so what passes here is what plays.
void CheckTables(const MasterTables& tables, int scenarioId, std::vector<ContentProblem>& problems);

/// The scenario a master-data file belongs to by its name: 1 for "additionalData_1.json"
/// (in any folder), 0 for anything else.
int ScenarioIdForFile(std::string_view path);

/// Highest music index master data may name (the music list has this many plus one).
inline constexpr int kMaxMusicIndex = 5;

/// Ranges of the numbers the game computes with. Within them no sum the game forms can
/// leave its type: a farewell conversation's key (character × 100 + complaint), a bill of
/// many balloons each worth the served foods' prices, the cost of a full stocking.
inline constexpr int kMaxCharacterId = 9999;
inline constexpr int kMaxFoodId = 9999;
/// Complaint ids stay below 100 so that character × 100 + complaint names one pair only.
inline constexpr int kMaxGuchiId = 99;
inline constexpr int kMaxCostPrice = 1'000'000;
inline constexpr int kMaxSellPrice = 100'000;
inline constexpr int kMaxReleaseConditions = 1'000'000'000;

}  // namespace Yorrel::Json
