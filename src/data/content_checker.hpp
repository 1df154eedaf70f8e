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
std::vector<ContentProblem> CheckContent(std::string_view text, int scenarioId, std::string_view fileName);

/// The checks beyond reading, on tables already built: appends every problem (file left
/// empty). The game's loader refuses tables with any, so what passes here is what plays.
void CheckTables(const MasterTables& tables, int scenarioId, std::vector<ContentProblem>& problems);

/// The scenario a master-data file belongs to by its name: 1 for "additionalData_1.json"
/// (in any folder), 0 for anything else.
int ScenarioIdForFile(std::string_view path);

/// Highest music index master data may name (the music list has this many plus one).
inline constexpr int kMaxMusicIndex = 5;

}  // namespace Yorrel::Json
