#pragma once
// `oden nrbf decode|encode --type T`: converts a stored collection between its Base64 text
// (as kept in the key-value store) and JSON, for inspecting and hand-editing saves.
#include <iosfwd>
#include <string>
#include <vector>

/// `args` are the words after "nrbf". Reads standard input from `in`, writes the result to
/// `out` and messages to `err`. Returns 0 on success, 2 on bad usage or bad input.
int RunNrbfCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);
