#pragma once
// What a simulation shows: one line per change of the player's state (the trace) and a
// summary at the end, as text or JSON.
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace Yorrel::Cli {

/// The player's state as the report compares it from frame to frame.
struct SimSnapshot {
    int money = 0;
    std::vector<int> seats;
    size_t releasedFoods = 0;
    bool cleared = false;
    struct GuestState {
        int familiarity = 0, level = 0, heard = 0, times = 0;
        bool completed = false, endingShown = false;
    };
    std::map<int, GuestState> guests;

    static SimSnapshot Take();
};

class SimReport {
public:
    /// Lines for what changed since the last call, stamped with the play time.
    void Trace(double now, std::ostream& out, const std::vector<std::string>& extraNotes);
    struct AdCounts {
        int interstitialsRequested = 0;
        int interstitialsShown = 0;
        double bannerSeconds = 0;
        int houseAdsShown = 0;
    };
    struct SummaryOptions {
        bool json = false;
        int scenario = 0;
        double hours = 0;
        unsigned long long seed = 0;
        int endingsRead = 0;       ///< ending scenes the player sat through
        bool backAtTitle = false;  ///< the run ended early: the scenario was cleared
        AdCounts ads;
        int diaryVisits = 0;             ///< times the player opened the diary
        int diaryEntriesRead = 0;        ///< diary entries the player read
        int catalogueVisits = 0;         ///< times the player looked the catalogue over
        int guestBookVisits = 0;         ///< times the player read the guest book
        double guestBookEveryHours = 0;  ///< the player's pace of those visits
        int notificationsScheduled = 0;  ///< pot-empty notices scheduled on leaving
        int notificationsCancelled = 0;  ///< of those, taken back by a return
        struct RewardCounts {
            bool shown = false;  ///< only runs that watch the reward videos report them
            int offers = 0, accepted = 0, videosWatched = 0, fevers = 0, balloons = 0;
            long long balloonMoney = 0, tipMoney = 0;
        } rewards = {};
    };
    /// The closing summary.
    static void Summary(std::ostream& out, const SummaryOptions& o);

private:
    SimSnapshot _last;
    bool _started = false;
};

/// "HH:MM:SS" of a number of seconds.
std::string Clock(double seconds);

}  // namespace Yorrel::Cli
