#pragma once
// `oden prefs dump [--store PATH]`: every key of a save store with its decoded value.
#include <iosfwd>
#include <string>
#include <vector>

namespace Yorrel::Cli {

/// `args` are the words after "dump". Prints one JSON object (keys sorted) to `out`:
/// ints and floats as numbers, "True"/"False" texts as booleans, tick counts as numbers,
/// stored collections decoded as `oden nrbf decode` shows them. A value that cannot be
/// read is shown with its raw text and the reason. Returns 0, or 2 when the store cannot
/// be opened or the arguments are wrong. The store is opened and never written.
int RunPrefsDumpCommand(const std::vector<std::string>& args, const std::string& defaultStore,
                        std::ostream& out, std::ostream& err);

/// The collection type (`list-int`, `dict-guchi` ...) a save key holds, or "" for none.
std::string CollectionTypeOfKey(const std::string& key);

}  // namespace Yorrel::Cli
