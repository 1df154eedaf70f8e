#pragma once
// The game's analytics events. Nothing leaves the machine: each event is handed to a sink,
// which on desktop appends one JSON line (time, name, scenario) to a local file.
#include <cstdint>
#include <memory>
#include <string>

namespace Yorrel::Analytics {

struct AnalyticsEvent {
    int64_t ticks = 0;  ///< local date and time, 100-ns ticks since 0001-01-01
    std::string name;
    int scenario = 0;  ///< the playing scenario as the event names count it (id + 1)
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Write(const AnalyticsEvent& event) = 0;
};

/// Appends each event as one JSON line to a file (created when missing).
class JsonlFileSink : public AnalyticsSink {
public:
    explicit JsonlFileSink(std::string path) : _path(std::move(path)) {}
    void Write(const AnalyticsEvent& event) override;
    const std::string& Path() const { return _path; }
    /// {"time":"2026-01-09T20:00:00","name":"...","scenario":1}
    static std::string Line(const AnalyticsEvent& event);

private:
    std::string _path;
    bool _failed = false;
};

class AnalyticsManager {
public:
    static constexpr int MIN_SEND_GUCHI_COUNT = 10;
    static constexpr int MAX_SEND_GUCHI_COUNT = 300;
    static constexpr int SEND_EVER_NUM = 10;

    struct AnalyticsConst {
        static constexpr const char* REWARD_ICON = "reward_icon";
        static constexpr const char* REWARD_ICON_TOUCH = "reward_icon_touch";
        static constexpr const char* REWARD_START = "reward_start";
        static constexpr const char* REWARD_END = "reward_end";
        static constexpr const char* SCENARIO_GUCHI_COUNT = "scenario{0}_guchi_{1}";
        static constexpr const char* SCENARIO_END = "scenario{0}_END";
        static constexpr const char* SCENARIO_TIME = "scenario{0}_ENDTIME_{1}";
    };

    /// Sends one event by name (logged; written to the sink when there is one).
    static void SendLogEvent(const std::string& name);
    /// A milestone when `guchi_num` is a multiple of 10 from 10 to 300; otherwise nothing.
    static void CheckAndSendGuchiCountLogEvent(int scenario_no, int guchi_num);
    static void SendGuchiCountLogEvent(int scenario_no, int guchi_num);
    static void SendScenarioEndLogEvent(int scenario_no);
    /// `time` is the play time in seconds; it is sent in whole minutes rounded to 30.
    static void SendScenarioEndTimeLogEvent(int scenario_no, int64_t time);
    /// Whole minutes of `seconds`, to the nearest multiple of 30 (a rest of 15 rounds up).
    static int64_t RoundedPlayMinutes(int64_t seconds);

    /// Where events go from now on; null keeps them in the log only.
    static void SetSink(std::shared_ptr<AnalyticsSink> sink);
    static std::shared_ptr<AnalyticsSink> Sink();
    /// The player's events file: analytics.jsonl in the data folder.
    static std::string DefaultFilePath();
};

/// The analytics layer's one-time start per app run: later calls do nothing.
class FirebaseInit {
public:
    /// True the first time in a run.
    static bool Init();

private:
    static inline bool _isInited = false;
};

}  // namespace Yorrel::Analytics
