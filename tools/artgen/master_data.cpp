/*
 * Works out which pictures exist and what the foods are called from the scenario JSON.
 * ReadMasterArt runs ReadScenario on each of the two files, then collects the food names itself.
 * ReadScenario fills gaps with the names from StandardPictures and links ending stills to looks
 * only once both lists are complete. Bad input doesn't stop the run: unusable entries are skipped
 * and empty lists get standard ones.
 */
#include "master_data.hpp"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace artgen {
namespace {

using nlohmann::json;

// Pads to at least two digits: 7 gives "07", while 123 stays "123".
std::string TwoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Takes a whole number or text that starts with one, so "12" and "12a" both give 12. Null,
// fractions, text without a leading number and text too large for int give the fallback.
int AsInt(const json& v, int fallback) {
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_string()) {
        try {
            return std::stoi(v.get<std::string>());
        } catch (...) {
            return fallback;
        }
    }
    return fallback;
}

// Gives one entry more than there are newlines, so text ending in a newline yields a last empty
// name.
std::vector<std::string> SplitLines(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == '\n') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// "ch1_21_03" gives 21; anything else gives the fallback.
int LookFromName(const std::string& name, int fallback) {
    int kind = 0, look = 0, level = 0;
    char tail = 0;
    // Two converted numbers are enough, so "ch4_21" without a level also gives 21. %d reads
    // decimal, so "08" is 8.
    if (std::sscanf(name.c_str(), "ch%d_%d_%d%c", &kind, &look, &level, &tail) >= 2) return look;
    if (std::sscanf(name.c_str(), "ch%d_%d%c", &kind, &look, &tail) == 2) return look;
    return fallback;
}

// False for a file that can't be opened, bad syntax, or a top level that isn't an object. Callers
// test the result before looking into `out`.
bool ReadJson(const std::filesystem::path& path, json& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = json::parse(ss.str(), nullptr, false);
    return !out.is_discarded() && out.is_object();
}

ScenarioPictures ReadScenario(const std::filesystem::path& path, int lookOffset, int fallbackCast,
                              int fallbackEndings, int stillOffset) {
    ScenarioPictures sp;
    json j;
    bool ok = ReadJson(path, j);
    if (ok && j.contains("character") && j["character"].is_array()) {
        for (const auto& c : j["character"]) {
            // value() throws on anything but an object, so this test has to come first.
            if (!c.is_object()) continue;
            int id = AsInt(c.value("id", json()), 0);
            if (id <= 0) continue;
            CharacterPictures cp;
            int look = id + lookOffset;
            if (c.contains("image_default") && c["image_default"].is_string()) {
                cp.standing = SplitLines(c["image_default"].get<std::string>());
                // The number in the first picture name wins over the one computed from the id.
                if (!cp.standing.empty()) look = LookFromName(cp.standing[0], look);
            }
            cp.look = look;
            // Needs the final look. The variable hides nothing in the std:: names below, because a
            // name before :: is only looked up as a namespace or type.
            CharacterPictures std = StandardPictures(look);
            if (cp.standing.empty()) cp.standing = std.standing;
            if (c.contains("image_bg") && c["image_bg"].is_string())
                cp.backgrounds = SplitLines(c["image_bg"].get<std::string>());
            else
                cp.backgrounds = std.backgrounds;
            cp.icon = c.contains("image_icon") && c["image_icon"].is_string()
                          ? c["image_icon"].get<std::string>()
                          : std.icon;
            cp.cell = c.contains("image_cell") && c["image_cell"].is_string()
                          ? c["image_cell"].get<std::string>()
                          : std.cell;
            cp.endingId = AsInt(c.value("ending_id", json()), 0);
            sp.characters.push_back(cp);
        }
    }
    if (ok && j.contains("ending") && j["ending"].is_array()) {
        for (const auto& e : j["ending"]) {
            if (!e.is_object()) continue;
            // The fallback is -1 because 0 is accepted as an ending id. The 0 stored as its look
            // means no character until the last loop.
            int id = AsInt(e.value("id", json()), -1);
            if (id >= 0) sp.stills[id + stillOffset] = 0;
        }
    }
    if (sp.characters.empty()) {
        std::fprintf(stderr, "artgen: no characters in %s; drawing the standard cast\n",
                     path.string().c_str());
        // In the main scenario the 10 standard characters take endings 1 to 10, so stills 11 to 13
        // keep look 0.
        for (int i = 1; i <= fallbackCast; ++i) {
            CharacterPictures cp = StandardPictures(i + lookOffset);
            cp.endingId = i;
            sp.characters.push_back(cp);
        }
    }
    if (sp.stills.empty()) {
        for (int i = 1; i <= fallbackEndings; ++i) sp.stills[i + stillOffset] = 0;
    }
    for (const auto& c : sp.characters) {
        // Uses find so that an ending id without a still doesn't create one. If two characters
        // share an ending, the later one is kept.
        auto it = sp.stills.find(c.endingId + stillOffset);
        if (c.endingId > 0 && it != sp.stills.end()) it->second = c.look;
    }
    return sp;
}

}  // namespace

// Look 21 gives "ch1_21_01" to "ch1_21_04", the same with ch2, then "ch4_21" and "ch5_21".
CharacterPictures StandardPictures(int look) {
    CharacterPictures cp;
    cp.look = look;
    std::string n = TwoDigits(look);
    for (int l = 1; l <= 4; ++l) {
        cp.standing.push_back("ch1_" + n + "_" + TwoDigits(l));
        cp.backgrounds.push_back("ch2_" + n + "_" + TwoDigits(l));
    }
    cp.icon = "ch4_" + n;
    cp.cell = "ch5_" + n;
    return cp;
}

MasterArt ReadMasterArt(const std::filesystem::path& dataDir) {
    MasterArt art;
    art.main = ReadScenario(dataDir / "masterData.json", 0, 10, 13, 0);
    // The offsets keep the scenarios apart: id 1 becomes look 21, ending 1 becomes still 101.
    art.additional = ReadScenario(dataDir / "additionalData_1.json", 20, 6, 9, 100);
    json j;
    if (ReadJson(dataDir / "masterData.json", j) && j.contains("food") && j["food"].is_array()) {
        static const char* kSuffix[5] = {"jp", "cn", "tw", "kr", "en"};
        for (const auto& f : j["food"]) {
            if (!f.is_object()) continue;
            int id = AsInt(f.value("id", json()), 0);
            std::array<std::string, 5> names;
            // The suffix order fixes the array positions; a missing name stays empty.
            for (int i = 0; i < 5; ++i) {
                auto key = std::string("name_") + kSuffix[i];
                if (f.contains(key) && f[key].is_string()) names[i] = f[key].get<std::string>();
            }
            if (id > 0) art.foods[id] = names;
        }
    }
    return art;
}

}  // namespace artgen
