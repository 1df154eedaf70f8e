// libFuzzer entry for the master-data loader and its checker. Each input is read as a
// master-data file of either scenario, once the way the game's loader reads it (parse,
// build the tables, check them) and once the way `oden data check` does. Besides crashes
// and sanitizer findings, the two must find the same problems, every problem must say
// what is wrong, a file that is not even read must say why, and a file that passes must
// hold only numbers the game can compute with.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "data/content_checker.hpp"
#include "data/json_struct.hpp"
#include "data/master_tables.hpp"

namespace {

using namespace Yorrel::Json;

[[noreturn]] void Fail(const char* what, int scenario) {
    std::fprintf(stderr, "scenario %d: %s\n", scenario, what);
    std::abort();
}

// What the loader accepts: the references the game follows lead somewhere, and the numbers
// it adds up stay in their ranges.
void CheckAccepted(const MasterTables& t, int scenario) {
    for (const auto& [cid, c] : t.Characters) {
        if (cid < 1 || cid > kMaxCharacterId) Fail("character id out of range accepted", scenario);
        for (int f : c.favorite_food_ids)
            if (!t.Foods.contains(f)) Fail("dangling favourite food accepted", scenario);
        if (!t.Endings.contains(c.ending_id)) Fail("dangling ending accepted", scenario);
        if (!t.Guchies.contains(cid)) Fail("character without complaints accepted", scenario);
    }
    for (const auto& [cid, table] : t.Guchies)
        for (const auto& [gid, g] : table) {
            if (gid < 1 || gid > kMaxGuchiId) Fail("complaint id out of range accepted", scenario);
            const int weight = static_cast<int>(g.guchi_type);
            if (weight < 0 || weight > 2) Fail("complaint weight out of range accepted", scenario);
        }
    for (const auto& [fid, f] : t.Foods) {
        if (f.sell_price < 0 || f.sell_price > kMaxSellPrice)
            Fail("sell price out of range accepted", scenario);
        if (f.cost_price < 0 || f.cost_price > kMaxCostPrice)
            Fail("cost price out of range accepted", scenario);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (int scenario : {0, 1}) {
        std::vector<ContentProblem> problems;
        const auto parsed = ParseStruct(text, problems);
        MasterTables tables;
        if (parsed) {
            tables = BuildTables(*parsed, problems);
            CheckTables(tables, scenario, problems);
        } else if (problems.empty()) {
            Fail("refused without a problem", scenario);
        }
        const std::vector<ContentProblem> checked = CheckContent(text, scenario, "fuzz.json");
        if (checked.size() != problems.size()) Fail("the loader and data check disagree", scenario);
        for (const ContentProblem& p : checked) {
            if (p.message.empty()) Fail("a problem without a message", scenario);
            if (Describe(p).find("fuzz.json") != 0)
                Fail("a problem that does not name its file", scenario);
        }
        if (parsed && problems.empty()) CheckAccepted(tables, scenario);
    }
    return 0;
}
