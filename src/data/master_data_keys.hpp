#pragma once
// The System and Ids keys the game's own code reads. The content checker demands each of
// them, so add a key here when code starts reading it.
#include <string>
#include <vector>

namespace Yorrel::Json {

struct RequiredSystemKey {
    std::string key;
    /// A placeholder every language's text must contain ("{0}"), or empty.
    std::string mustContain;
};

/// System keys read by code (screen texts named by templates come on top of these).
const std::vector<RequiredSystemKey>& RequiredSystemKeys();

/// The diary title of main ending n: "OYAJI_TAB_ED" n "_TEXT" (required for every n != 0
/// that an ending carries).
std::string EndingDiaryTextKey(int mainEnd);

/// Ids keys read by code (ad units, store and policy links).
const std::vector<std::string>& RequiredIdKeys();

}  // namespace Yorrel::Json
