#pragma once
// `oden save export|import|restore`: the whole store as a save code, a save code (or a
// backup) checked and put in its place, and the list of backups.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace Yorrel::Cli {

/// `args` are the words after "save". Export prints the code of the store to `out`. Import
/// reads a code from the file named (or `in` for "-"), checks it whole, keeps the current store
/// as a backup and replaces it. Restore lists the backups (--list, newest first, numbered from
/// 1) or brings number N back the same way. A refusal is one line on `err` and leaves the store
/// as it was. Returns 0; 1 when refused; 2 for wrong arguments or no store; 3 when a game
/// has the store open.
int RunSaveCommand(const std::vector<std::string>& args, const std::string& defaultStore,
                   const std::vector<std::filesystem::path>& assetRoots, std::istream& in,
                   std::ostream& out, std::ostream& err);

}  // namespace Yorrel::Cli
