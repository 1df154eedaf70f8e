#pragma once
// A headless game for one test: an in-memory store, the master-data fixtures as the
// asset root, a frozen device clock and a language decided afresh. Tests of the layers
// above add their own fresh values (app_fixture.hpp, stall_fixture.hpp).
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/kv_store.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/time.hpp"
#include "support/headless_engine.hpp"

namespace testsupport {

/// An asset root holding the fixture master data as both scenarios' files.
inline std::filesystem::path FixtureAssetRoot() {
    namespace fs = std::filesystem;
    static const fs::path root = [] {
        const fs::path r =
            fs::temp_directory_path() / ("oden_fixture_assets_" + std::to_string(::getpid()));
        fs::create_directories(r / "Common/Data");
        const fs::path src = fs::path(ODEN_SOURCE_DIR) / "tests/data/fixtures";
        fs::copy_file(src / "good.json", r / "Common/Data/masterData.json",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(src / "good_scenario1.json", r / "Common/Data/additionalData_1.json",
                      fs::copy_options::overwrite_existing);
        return r;
    }();
    return root;
}

class GameTest : public HeadlessEngineTest {
protected:
    /// 2026-12-01 20:00 local, in ticks.
    static constexpr int64_t kStartTicks = 639'000'000'000'000'000 + 0;

    void SetUp() override {
        HeadlessEngineTest::SetUp();
        engine::KvStore::SetShared(std::make_unique<engine::KvStore>(":memory:"));
        engine::Resources::SetRoots({FixtureAssetRoot()});
        engine::DeviceClock::Set(kStartTicks);
    }
};

}  // namespace testsupport
