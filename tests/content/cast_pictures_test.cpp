// Every guest of both stories is drawn as their own person: no picture file serves two
// characters, the generated faces differ, and the generator's cast entry for each one has
// the age, sex and trade that the character's profile states.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// The stories and the generator's cast list are read from the source tree, but the faces are read
// from the build tree, so the pictures must have been generated before these tests run.
const fs::path kSource = fs::path(ODEN_SOURCE_DIR);
const fs::path kGenerated = fs::path(ODEN_BINARY_DIR) / "assets/Resources/Common/Textures/chara";

// A file that cannot be opened gives an empty string, not an error. The callers rely on that: the
// JSON parse then yields a discarded value, and an empty face fails its own assertion.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The order of the pictures matters: LookNumber reads entry 0 and the face comparison reads entry
// 1. The expected total of ten is 4 standing, 4 backgrounds, 1 icon and 1 cell.
struct Character {
    std::string who;  // "additionalData_1.json #2 Tetsu Oguri"
    std::string profile;
    std::vector<std::string> pictures;  // standing 1..4, backgrounds 1..4, icon, cell
};

// An empty string gives no lines and a final newline adds none, but a blank line in the middle
// stays as an empty name and so raises the count of pictures.
std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::vector<Character> BothStories() {
    std::vector<Character> all;
    for (const char* file : {"masterData.json", "additionalData_1.json"}) {
        json j =
            json::parse(ReadFile(kSource / "assets/Resources/Common/Data" / file), nullptr, false);
        if (j.is_discarded()) continue;
        for (const auto& c : j["character"]) {
            Character ch;
            ch.who = std::string(file) + " #" + std::to_string(c.value("id", 0)) + " " +
                     c.value("name_en", std::string());
            ch.profile = c.value("profile_en", std::string());
            // Standing pictures must go in before the backgrounds, which puts them at 0 to 3 and 4
            // to 7, with the icon at 8 and the cell at 9.
            for (const char* key : {"image_default", "image_bg"})
                for (const auto& name : Lines(c.value(key, std::string())))
                    ch.pictures.push_back(name);
            ch.pictures.push_back(c.value("image_icon", std::string()));
            ch.pictures.push_back(c.value("image_cell", std::string()));
            all.push_back(ch);
        }
    }
    return all;
}

// The look number is the one in the picture names: "ch1_21_02" is look 21.
int LookNumber(const Character& c) {
    int kind = 0, look = -1;
    if (c.pictures.empty() || std::sscanf(c.pictures[0].c_str(), "ch%d_%d", &kind, &look) != 2)
        return -1;
    return look;
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // the bytes of non-ASCII letters can be.
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// "female", "male" or "" from the profile's pronouns.
std::string SexOfProfile(const std::string& profile) {
    // The added spaces give a word at either end of the profile a neighbour to match. The
    // apostrophe in the excluded set keeps "he's" from counting as "he", and the letters keep
    // "she" from doing so.
    const std::string p = " " + Lower(profile) + " ";
    auto has = [&](const char* word) {
        return std::regex_search(p, std::regex(std::string("[^a-z']") + word + "[^a-z']"));
    };
    bool she = has("she") || has("her"), he = has("he") || has("his") || has("him");
    // Pronouns of both sexes, or none, decide nothing; the empty answer makes the test skip the
    // comparison of the sex.
    if (she == he) return "";
    return she ? "female" : "male";
}

TEST(ShippedCast, NoTwoCharactersShareAPictureAndTheirFacesDiffer) {
    const std::vector<Character> all = BothStories();
    ASSERT_GE(all.size(), 12u);
    std::map<std::string, std::string> owner;  // picture name -> character
    std::map<std::string, std::string> faces;  // bytes of the everyday face -> character
    for (const auto& c : all) {
        ASSERT_EQ(c.pictures.size(), 10u) << c.who;
        for (const auto& name : c.pictures) {
            // On a name already present, emplace keeps the old entry and returns it, so the
            // message can name the first user. A character that lists one name twice fails here
            // too.
            auto [it, fresh] = owner.emplace(name, c.who);
            EXPECT_TRUE(fresh) << name << " is used by " << it->second << " and " << c.who;
        }
        // Whole files are compared, so two faces count as the same only when their PNG bytes are
        // identical.
        const std::string face = ReadFile(kGenerated / (c.pictures[1] + ".png"));
        ASSERT_FALSE(face.empty()) << c.pictures[1] << " was not generated";
        auto [it, fresh] = faces.emplace(face, c.who);
        EXPECT_TRUE(fresh) << c.who << " is drawn exactly like " << it->second;
    }
}

TEST(ShippedCast, EveryCharacterIsDrawnWithTheAgeSexAndTradeOfTheProfile) {
    json cast = json::parse(ReadFile(kSource / "tools/artgen/cast.json"), nullptr, false);
    ASSERT_TRUE(cast.is_object() && cast.contains("cast"));
    std::map<int, json> byLook;
    for (const auto& e : cast["cast"]) byLook[e.value("look", -1)] = e;

    for (const auto& c : BothStories()) {
        SCOPED_TRACE(c.who);
        auto it = byLook.find(LookNumber(c));
        ASSERT_NE(it, byLook.end()) << "no cast entry for look " << LookNumber(c);
        const json& look = it->second;

        std::smatch age;
        // The age is the first number of one to three digits between a comma with a space and a
        // full stop or comma: ", 58," gives 58, while ", 1998," does not match.
        ASSERT_TRUE(std::regex_search(c.profile, age, std::regex(", (\\d{1,3})[.,]")))
            << "the profile gives no age: " << c.profile;
        EXPECT_EQ(look.value("age", -1), std::stoi(age[1]));

        const std::string sex = SexOfProfile(c.profile);
        if (!sex.empty()) {
            EXPECT_EQ(look.value("sex", std::string()), sex);
        }

        const std::string trade = look.value("trade", std::string());
        // An empty trade would be found at position 0 of any profile, so it has to be ruled out
        // before the search below means anything.
        EXPECT_FALSE(trade.empty());
        EXPECT_NE(Lower(c.profile).find(Lower(trade)), std::string::npos)
            << "the trade \"" << trade << "\" is not in the profile";
    }
}

}  // namespace
