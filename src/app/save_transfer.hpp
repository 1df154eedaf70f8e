#pragma once
// The settings page's side of save codes: the code of the game's store, a pasted code
// checked whole, and handing a checked one to the host, which ends the run, keeps the
// store as a backup, puts the pasted one in its place and starts the game again from it.
#include <optional>
#include <string>
#include <string_view>

#include "save/save_code.hpp"

namespace Yorrel::SaveTransfer {

/// Saves the game, then gives the whole store as a save code.
std::string ExportCode();

/// "" when the game can start from `text` (then `image` holds it), else one line saying why:
/// the code's own checks, then the master data of both scenarios and the game's readers.
std::string CheckCode(std::string_view text, SaveData::StoreImage& image);

/// Keeps `image` for the host and asks the engine to quit; the host then calls
/// TakeRequestedImport. Kept outside the engine's state, so it outlives the run.
void RequestImport(SaveData::StoreImage image);
std::optional<SaveData::StoreImage> TakeRequestedImport();

}  // namespace Yorrel::SaveTransfer
