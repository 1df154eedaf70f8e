/*
 * Turns game events into named log entries and hands them to an optional sink. The Send functions
 * build a name, most by formatting scenario numbers and counts, and pass it to SendLogEvent, which
 * adds the time and the playing scenario. The sink sits in one shared slot that SetSink fills;
 * JsonlFileSink appends each event to a file as one line of JSON.
 */
#include "services/analytics_manager.hpp"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/utility.hpp"
#include "engine/device.hpp"
#include "engine/log.hpp"
#include "engine/text_format.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Analytics {
namespace {
// Created on first use and empty until SetSink is called; an empty slot means that events reach
// the log only.
std::shared_ptr<AnalyticsSink>& SinkSlot() {
    static std::shared_ptr<AnalyticsSink> sink;
    return sink;
}

/// Proleptic Gregorian date and time of a tick count.
std::string IsoTime(int64_t ticks) {
    // A tick is 100 ns, so ten million make a second.
    int64_t seconds = ticks / 10'000'000;
    int64_t days = seconds / 86400;
    const int64_t rest = seconds % 86400;
    // Days since 0001-01-01 to a civil date (shifted to 0000-03-01 for the leap rule).
    days += 306;  // 0000-03-01 .. 0001-01-01
    // 146097 days make a 400-year cycle. Years are counted from March, which puts the leap day
    // last. Tick 0 gives day 306 and month index 10, hence January the 1st, and the year goes from
    // 0 to 1: 0001-01-01.
    const int64_t era = days / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld",
                  static_cast<long long>(year), static_cast<long long>(month),
                  static_cast<long long>(day), static_cast<long long>(rest / 3600),
                  static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
    return text;
}
}  // namespace

std::string JsonlFileSink::Line(const AnalyticsEvent& event) {
    // The ordered type keeps the keys in the order they are set here; the plain one would sort
    // them.
    nlohmann::ordered_json j;
    j["time"] = IsoTime(event.ticks);
    j["name"] = event.name;
    j["scenario"] = event.scenario;
    return j.dump();
}

void JsonlFileSink::Write(const AnalyticsEvent& event) {
    // Opened anew for each event, so a later write can succeed after a failure. Binary mode keeps
    // the line end a single '\n' on each platform.
    std::ofstream out(_path, std::ios::app | std::ios::binary);
    out << Line(event) << '\n';
    out.flush();
    if (!out && !_failed) {
        // Once per sink: a full disk should not fill the log as well.
        _failed = true;
        engine::Log::Error("analytics: could not append to " + _path);
    }
}

void AnalyticsManager::SendLogEvent(const std::string& name) {
    engine::Log::Info("analytics: " + name);
    // The copy keeps the sink alive during the write, even if the slot is given another one.
    std::shared_ptr<AnalyticsSink> sink = SinkSlot();
    if (!sink) return;
    const auto* save =
        SaveData::SaveManager::IsInstance() ? SaveData::SaveManager::Instance() : nullptr;
    // Scenarios are recorded from 1, so 0 is left to mean that there was no save manager.
    sink->Write({Utility::GetCurrentDateTime(), name, save ? save->PlayingScenarioId + 1 : 0});
}

// Both limits are inclusive, and between them only multiples of SEND_EVER_NUM are sent.
void AnalyticsManager::CheckAndSendGuchiCountLogEvent(int scenario_no, int guchi_num) {
    if (guchi_num < MIN_SEND_GUCHI_COUNT || guchi_num > MAX_SEND_GUCHI_COUNT) return;
    if (guchi_num % SEND_EVER_NUM != 0) return;
    SendGuchiCountLogEvent(scenario_no, guchi_num);
}

void AnalyticsManager::SendGuchiCountLogEvent(int scenario_no, int guchi_num) {
    SendLogEvent(engine::Format(AnalyticsConst::SCENARIO_GUCHI_COUNT, scenario_no + 1, guchi_num));
}

void AnalyticsManager::SendScenarioEndLogEvent(int scenario_no) {
    SendLogEvent(engine::Format(AnalyticsConst::SCENARIO_END, scenario_no + 1));
}

// Drops the odd seconds, then rounds to the nearest half hour, with the middle going up: 2640 s is
// 44 minutes and gives 30, 2700 s is 45 minutes and gives 60.
int64_t AnalyticsManager::RoundedPlayMinutes(int64_t seconds) {
    const int64_t minutes = seconds / 60;
    const int64_t rest = minutes % 30;
    return minutes - rest + (rest >= 15 ? 30 : 0);
}

void AnalyticsManager::SendScenarioEndTimeLogEvent(int scenario_no, int64_t time) {
    SendLogEvent(
        engine::Format(AnalyticsConst::SCENARIO_TIME, scenario_no + 1, RoundedPlayMinutes(time)));
}

void AnalyticsManager::SetSink(std::shared_ptr<AnalyticsSink> sink) {
    SinkSlot() = std::move(sink);
}

std::shared_ptr<AnalyticsSink> AnalyticsManager::Sink() { return SinkSlot(); }

std::string AnalyticsManager::DefaultFilePath() {
    return engine::Device::DataDir() + "/analytics.jsonl";
}

// True on the first call only. SetSink has to come before it for the log to name the file.
bool FirebaseInit::Init() {
    if (_isInited) return false;
    _isInited = true;
    if (auto sink = std::dynamic_pointer_cast<JsonlFileSink>(SinkSlot()))
        engine::Log::Info("analytics: events go to " + sink->Path());
    else
        engine::Log::Info("analytics: events go to the log only");
    return true;
}

}  // namespace Yorrel::Analytics
