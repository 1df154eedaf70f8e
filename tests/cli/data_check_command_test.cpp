/*
 * Calls the data check command in process on fixture files and on the shipped master data, and
 * judges it by its exit status and its two output streams. Problems make the status nonzero, while
 * warnings are printed and leave it at 0.
 */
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

    // New streams keep the "ok" of the first run out of this report. Both are joined below because
    // the test leaves open which of them carries the findings.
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
    // Fails only when both streams are empty, so the message may go to either.
    EXPECT_FALSE(err.str().empty() && out.str().empty());
    std::ostringstream out2, err2;
    EXPECT_NE(RunDataCheckCommand({}, out2, err2), 0);
}

// Placeholder links are warned about, one line per link, without failing the check: the
// game plays with them and hides the buttons that would open them.
TEST(DataCheckCommandTest, PlaceholderLinksAreWarningsNotProblems) {
    std::ostringstream out, err;
    const std::string shipped =
        std::string(ODEN_SOURCE_DIR) + "/assets/Resources/Common/Data/masterData.json";
    EXPECT_EQ(RunDataCheckCommand({shipped}, out, err), 0) << out.str() << err.str();
    // Matching the whole prefix makes each warning name the file, the table and the id.
    for (const char* key : {"STORE_URL_ANDROID", "HALVO_STORE_URL_ANDROID", "PRIVACY_POLICY_URL"})
        EXPECT_NE(out.str().find(std::string("warning: ") + shipped + ": table \"id\", id " + key),
                  std::string::npos)
            << key << "\n"
            << out.str();
    EXPECT_NE(out.str().find("placeholder"), std::string::npos);
    EXPECT_EQ(out.str().find("AD_ADMAX"), std::string::npos) << "ad unit ids are no links";

    std::ostringstream good, goodErr;
    // The status is left to the first test; this run shows that warnings depend on the data.
    RunDataCheckCommand({Fixture("good.json")}, good, goodErr);
    EXPECT_EQ(good.str().find("warning"), std::string::npos) << good.str();
}
