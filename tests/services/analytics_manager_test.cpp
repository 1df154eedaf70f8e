/*
 * Checks the names AnalyticsManager gives its events and the lines its file sink writes. The
 * manager is called through static methods and holds one sink, so a test puts in its own sink,
 * sends events and reads what arrived. The sink and the device clock are shared state and are put
 * back when a test ends.
 */
#include "services/analytics_manager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scratch_dir.hpp"
#include "engine/time.hpp"

using Yorrel::Analytics::AnalyticsEvent;
using Yorrel::Analytics::AnalyticsManager;

namespace {
class Recorder : public Yorrel::Analytics::AnalyticsSink {
public:
    void Write(const AnalyticsEvent& e) override { names.push_back(e.name); }
    std::vector<std::string> names;
};

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { AnalyticsManager::SetSink(recorder); }
    void TearDown() override { AnalyticsManager::SetSink(nullptr); }
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};
}  // namespace

TEST_F(AnalyticsTest, ComplaintMilestonesAreTheTensFromTenToThreeHundred) {
    // Of these counts 10, 20 and 300 send an event: 15 and 299 are not tens, 310 is past the top
    // and 0 is a ten below the first milestone. Scenario index 0 is named scenario1.
    for (int n : {5, 9, 10, 15, 20, 299, 300, 310, 0})
        AnalyticsManager::CheckAndSendGuchiCountLogEvent(0, n);
    AnalyticsManager::CheckAndSendGuchiCountLogEvent(1, 40);
    EXPECT_EQ(recorder->names,
              (std::vector<std::string>{"scenario1_guchi_10", "scenario1_guchi_20",
                                        "scenario1_guchi_300", "scenario2_guchi_40"}));
}

TEST_F(AnalyticsTest, EndTimeIsRoundedToHalfHoursOfWholeMinutes) {
    struct Case {
        int64_t seconds, minutes;
    };
    // Seconds are cut to whole minutes first: 899 s is 14 minutes and gives 0, 900 s is 15 and
    // gives 30, 2640 s is 44 and gives 30, 2700 s is 45 and gives 60.
    for (Case c : {Case{2640, 30}, {2700, 60}, {3540, 60}, {0, 0}, {899, 0}, {900, 30}, {59, 0}})
        EXPECT_EQ(AnalyticsManager::RoundedPlayMinutes(c.seconds), c.minutes) << c.seconds;
    AnalyticsManager::SendScenarioEndTimeLogEvent(0, 2640);
    EXPECT_EQ(recorder->names.back(), "scenario1_ENDTIME_30");
}

TEST_F(AnalyticsTest, TheAdditionalScenarioEndsAsScenarioTwo) {
    AnalyticsManager::SendScenarioEndLogEvent(1);
    EXPECT_EQ(recorder->names, std::vector<std::string>{"scenario2_END"});
}

TEST(AnalyticsFileSinkTest, AppendsOneJsonLinePerEvent) {
    engine::testing::ScratchDir dir;
    const std::string path = dir.File("analytics.jsonl");
    engine::DeviceClock::Set(639'036'000'000'000'000LL);  // 2026-01-10 00:00
    AnalyticsManager::SetSink(std::make_shared<Yorrel::Analytics::JsonlFileSink>(path));
    AnalyticsManager::SendLogEvent("reward_icon");
    AnalyticsManager::SendScenarioEndLogEvent(0);
    AnalyticsManager::SetSink(nullptr);
    engine::DeviceClock::UseRealClock();
    EXPECT_EQ(engine::testing::ScratchDir::Read(path),
              "{\"time\":\"2026-01-10T00:00:00\",\"name\":\"reward_icon\",\"scenario\":0}\n"
              "{\"time\":\"2026-01-10T00:00:00\",\"name\":\"scenario1_END\",\"scenario\":0}\n");
}
