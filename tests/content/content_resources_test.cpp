// The shipped master data against the shipped pictures and sounds: both scenarios load
// through the game's own loader and pass the checker, and every resource path the code
// forms from them names a file that the build generated.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/game_def.hpp"
#include "app/sound_manager.hpp"
#include "app/utility.hpp"
#include "data/character_texture_provider.hpp"
#include "data/content_checker.hpp"
#include "data/json_manager.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/text_format.hpp"
#include "localize/language.hpp"
#include "localize/resources_localizer.hpp"
#include "scenes/ending/intent_builder.hpp"

namespace {
namespace fs = std::filesystem;
using Yorrel::Json::JsonManager;

const fs::path kSource = fs::path(ODEN_SOURCE_DIR);
const fs::path kGenerated = fs::path(ODEN_BINARY_DIR) / "assets/Resources";

// A file that cannot be opened reads as an empty string, which PassesTheChecker asserts against
// before it runs the checker.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test runs once per scenario, and the parameter is the scenario number given to the loader.
// When the load in SetUp fails, its fatal assertion keeps the test body from running on empty
// tables.
class ShippedContent : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        engine::Resources::SetRoots({kGenerated, kSource / "assets/Resources"});
        ASSERT_TRUE(json.LoadJson(GetParam())) << engine::Log::LastError();
    }
    /// Every path goes into one list so a failure shows all that are missing at once.
    void Picture(const std::string& path) {
        // An empty path counts as missing as well, and shows up as the word "picture" with nothing
        // after it.
        if (path.empty() || !engine::Resources::ResolvePicture(path))
            missing.insert("picture " + path);
    }
    void Sound(const std::string& path) {
        if (!engine::Resources::ResolveSound(path)) missing.insert("sound " + path);
    }
    JsonManager json;
    // A set, because many records lead to the same file: a balloon background shared by fifty
    // complaints is reported once.
    std::set<std::string> missing;
};

TEST_P(ShippedContent, PassesTheChecker) {
    const char* file = GetParam() == 0 ? "masterData.json" : "additionalData_1.json";
    const std::string text = ReadFile(kSource / "assets/Resources/Common/Data" / file);
    ASSERT_FALSE(text.empty()) << file;
    // The checker gets the raw text of the file, not the tables loaded in SetUp, and each problem
    // it returns becomes a failure of its own with table, id and field.
    for (const auto& p : Yorrel::Json::CheckContent(text, GetParam(), file))
        ADD_FAILURE() << p.table << " " << p.id << " " << p.field << ": " << p.message;
}

TEST_P(ShippedContent, EveryPathFormedFromTheDataHasAFile) {
    using Provider = Yorrel::Json::CharacterTextureProvider;
    using namespace Yorrel;
    for (const auto& [id, chara] : json.Characters()) {
        for (int level = 1; level <= 4; ++level) {
            Picture(Provider::GetCharacterDefault(json, id, level));
            Picture(Provider::GetCharacterBg(json, id, level));
        }
        Picture(Provider::GetCharacterIcon(json, id));
        Picture(Provider::GetCharacterCell(json, id));
    }
    // This cell belongs to no record of the character table, so the loop above does not reach it.
    Picture(Provider::GetCharacterCell(-1));
    for (const auto& [id, food] : json.Foods()) {
        Picture(engine::Format(GameDef::POTFOOD_RESOURCE, id, 1));
        Picture(engine::Format(GameDef::POTFOOD_RESOURCE, id, 2));
        Picture(Utility::OdenSpritePath(id));
        // D2 pads the id to two digits, so food 5 needs od3_05. The localized pictures below put
        // the look first: look 1 of food 5 is od0_01_05, wanted once for each language.
        Picture(engine::Format("Common/Textures/oden/od3_{0:D2}", id));
        for (Halvo::Localize::Language lang : Halvo::Localize::kAllLanguages)
            for (int look = 1; look <= 2; ++look)
                Picture(Halvo::Localize::ResourcesLocalizer::LocalizedPath(
                    engine::Format("Textures/oden/od0_{0:D2}_{1:D2}", look, id), lang));
    }
    for (const auto& [cid, table] : json.Guchies())
        for (const auto& [gid, guchi] : table)
            Picture(Utility::BallonBackgroundPath(guchi.balloon_type));
    // The frame types are counted here by hand, not taken from the data; a type above 6 is checked
    // only once this bound is raised.
    for (int type = 0; type <= 6; ++type) Picture(Utility::TitleFramePath(type));
    Picture(Utility::SpoilBallonBackgroundPath());
    for (const auto& [id, ending] : json.Endings())
        Picture(Scene::Ending::IntentBuilder::StillImagePath(id, GetParam()));
    Picture(Scene::Ending::IntentBuilder::BACKGROUND_IMAGE);
    for (Halvo::Localize::Language lang : Halvo::Localize::kAllLanguages)
        for (int level = 1; level <= 4; ++level)
            Picture(Halvo::Localize::ResourcesLocalizer::LocalizedPath(
                engine::Format("Textures/system/level_{0:D2}", level), lang));

    // Count serves as the upper bound, so the enumerators must run from 0 without gaps. A tune
    // added before Count is then covered without a change here.
    for (int i = 0; i < static_cast<int>(SoundManager::BGM::Count); ++i)
        Sound(engine::Format(SoundManager::BGM_RESOURCE, i));
    for (int i = 0; i < static_cast<int>(SoundManager::SE::Count); ++i)
        Sound(engine::Format(SoundManager::SE_RESOURCE, i));
    // The scenarios and endings carry tune numbers of their own, which nothing ties to the enum,
    // so they are looked up separately.
    for (const auto& [key, scenario] : json.Scenarios())
        Sound(engine::Format(SoundManager::BGM_RESOURCE, scenario.bgm_id));
    for (const auto& [id, ending] : json.Endings())
        Sound(engine::Format(SoundManager::BGM_RESOURCE, static_cast<int>(ending.bgm_id)));

    for (const auto& m : missing) ADD_FAILURE() << m;
}

// The generator turns the parameter into the end of the test's name, such as
// PassesTheChecker/Main, in place of a bare index.
INSTANTIATE_TEST_SUITE_P(BothScenarios, ShippedContent, ::testing::Values(0, 1),
                         [](const auto& param) {
                             return param.param == 0 ? "Main" : "Additional";
                         });

// Fixed picture names written in the code itself (frames, buttons, badges): a screen that
// names a picture the generator never draws would show an empty box.
TEST(ShippedPictures, EveryFixedPictureNamedInTheCodeHasAFile) {
    // This test does not use the fixture, so it has to set the resource roots itself.
    engine::Resources::SetRoots({kGenerated, kSource / "assets/Resources"});
    // Only a complete quoted literal of letters, digits, underscores and slashes matches. A format
    // string such as "Common/Textures/oden/od3_{0:D2}" is passed over because of its braces; the
    // paths formed from the data are the business of ShippedContent.
    const std::regex literal("\"((?:Common|Jp|Cn|Tw|Kr|En)/Textures/[A-Za-z0-9_/]+)\"");
    std::set<std::string> missing;
    int seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".hpp") continue;
        std::istringstream lines(ReadFile(entry.path()));
        for (std::string line; std::getline(lines, line);) {
            // The test for a blank line must come first, since compare throws when its start
            // position is npos. Only lines that begin with the comment sign are skipped; a literal
            // in a comment behind code is still checked.
            if (line.find_first_not_of(" \t") != std::string::npos &&
                line.compare(line.find_first_not_of(" \t"), 2, "//") == 0)
                continue;  // examples in comments
            for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it) {
                const std::string path = (*it)[1];
                if (path.back() == '/') continue;  // a folder prefix, completed at run time
                // This counts every mention, repeated names included. It guards against a pattern
                // or folder that matches nothing, which would leave the missing set empty and let
                // the test pass without checking a picture.
                ++seen;
                if (!engine::Resources::ResolvePicture(path))
                    missing.insert(path + " (" + fs::relative(entry.path(), kSource).string() +
                                   ")");
            }
        }
    }
    EXPECT_GT(seen, 10) << "the pattern no longer finds the picture names";
    for (const auto& m : missing) ADD_FAILURE() << "no picture " << m;
}

}  // namespace
