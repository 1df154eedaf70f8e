#include "cli/data_check_command.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {
std::string Fixture(const char* name) {
    return std::string(ODEN_SOURCE_DIR) + "/tests/data/fixtures/" + name;
}
}  // namespace

TEST(DataCheckCommandTest, GoodFilesPassAndSeededFaultsAreListedWithTheirPlaces) {
    std::ostringstream out, err;
    EXPECT_EQ(RunDataCheckCommand({Fixture("good.json")}, out, err), 0) << out.str() << err.str();
    EXPECT_NE(out.str().find("ok"), std::string::npos);

    std::ostringstream out2, err2;
    EXPECT_NE(RunDataCheckCommand({Fixture("seeded_faults.json")}, out2, err2), 0);
    const std::string report = out2.str() + err2.str();
    // Places are named: the table and the record.
    for (const char* table : {"character", "guchi", "exit_event", "system"})
        EXPECT_NE(report.find(table), std::string::npos) << table << "\n" << report;
}

TEST(DataCheckCommandTest, MissingFileAndNoArgumentsAreErrors) {
    std::ostringstream out, err;
    EXPECT_NE(RunDataCheckCommand({"/nonexistent/masterData.json"}, out, err), 0);
    EXPECT_FALSE(err.str().empty() && out.str().empty());
    std::ostringstream out2, err2;
    EXPECT_NE(RunDataCheckCommand({}, out2, err2), 0);
}
