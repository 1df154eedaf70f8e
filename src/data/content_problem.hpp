#pragma once
// One fault found in a master-data file, with its place.
#include <string>

namespace Yorrel::Json {

struct ContentProblem {
    std::string file;
    /// The top-level array ("character", "guchi" …); empty for faults of the whole file.
    std::string table;
    /// The record: its id ("3"), "character/complaint" or "conversation/line" for inner
    /// records ("1/5"), "#N" (position in the array, from 0) when the id itself is bad;
    /// empty when the fault is not in one record.
    std::string id;
    /// The JSON key ("pop_lv1_flag", "name_kr"); empty when no one key is at fault.
    std::string field;
    std::string message;
};

/// One line: file: table "t", id 3, key "k": message (parts that are empty are left out).
std::string Describe(const ContentProblem& problem);

}  // namespace Yorrel::Json
