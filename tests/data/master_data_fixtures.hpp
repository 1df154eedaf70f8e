#pragma once
// Reading the master-data fixtures of tests/data/fixtures.
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

namespace oden_test {

inline std::string FixturePath(const std::string& name) {
    return std::string(ODEN_SOURCE_DIR) + "/tests/data/fixtures/" + name;
}

inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// After a test has replaced the foods of master data: characters keep only the favourite
/// foods still there, since the game refuses ids of foods it does not have.
inline void KeepOnlyExistingFavorites(nlohmann::json& data) {
    std::set<int> foods;
    for (const auto& f : data["food"]) foods.insert(f["id"].get<int>());
    for (auto& c : data["character"]) {
        nlohmann::json kept = nlohmann::json::array();
        for (const auto& id : c["favorite_food_ids"])
            if (foods.count(id.get<int>())) kept.push_back(id);
        c["favorite_food_ids"] = kept;
    }
}

}  // namespace oden_test
