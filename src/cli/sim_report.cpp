/*
 * Copies the player's state out of the save into a SimSnapshot and writes it up in two ways. Trace
 * keeps the previous snapshot and prints the differences, so it has to be called repeatedly on the
 * same SimReport. Summary is static: it takes its own snapshot and joins it with the counters the
 * caller collected in SummaryOptions, as JSON or as text. Without a SaveManager both work on an
 * empty snapshot of zeros.
 */
#include "cli/sim_report.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>

#include "data/json_manager.hpp"
#include "main/balloon/balloon_manager.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::Cli {

// The fraction is cut off, and hours do not wrap at a day: 90061.9 seconds gives "25:01:01".
std::string Clock(double seconds) {
    const long long s = static_cast<long long>(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
    return buf;
}

SimSnapshot SimSnapshot::Take() {
    SimSnapshot s;
    const SaveManager* save = SaveManager::Instance();
    if (!save) return s;
    s.money = save->Money;
    s.seats = save->SeatGuestIds;
    s.releasedFoods = save->ReleasedFoodIds.size();
    s.cleared = save->IsGameClear;
    for (const auto& [id, g] : save->Guests) {
        GuestState& st = s.guests[id];
        st.familiarity = g.catchedCount;
        st.level = static_cast<int>(g.GetRegularLevel());
        st.completed = g.isCompleted;
        st.endingShown = g.isEventShown;
        // heard counts different complaints and times adds up how often they were heard: three
        // complaints heard 1, 2 and 4 times give heard 3 and times 7.
        if (const auto* heard = save->Guchies.Find(id)) {
            st.heard = static_cast<int>(heard->size());
            for (const auto& [gid, h] : *heard) st.times += h.catchedCount;
        }
    }
    return s;
}

// The caller's notes come first and are printed on the first call too, before there is anything to
// compare with.
void SimReport::Trace(double now, std::ostream& out, const std::vector<std::string>& notes) {
    SimSnapshot cur = SimSnapshot::Take();
    const std::string t = "[" + Clock(now) + "] ";
    for (const auto& n : notes) out << t << n << "\n";
    // The first call only stores the starting state; otherwise a game loaded from a save would
    // report its old guests and money as changes.
    if (!_started) {
        _started = true;
        _last = cur;
        return;
    }
    // Only seats present in both snapshots are compared, so a change in the number of seats cannot
    // index past either list.
    for (size_t i = 0; i < cur.seats.size() && i < _last.seats.size(); ++i) {
        if (cur.seats[i] == _last.seats[i]) continue;
        // A negative id is an empty seat. If guest 3 gives way to guest 5 between two calls, both
        // lines are printed, the leaving one first.
        if (_last.seats[i] >= 0)
            out << t << "seat " << i << ": guest " << _last.seats[i] << " leaves\n";
        if (cur.seats[i] >= 0)
            out << t << "seat " << i << ": guest " << cur.seats[i] << " sits down\n";
    }
    // The plus sign is added by hand, as a negative difference brings its own minus: 500 to 380
    // prints "money -120 = 380".
    if (cur.money != _last.money)
        out << t << "money " << (cur.money > _last.money ? "+" : "") << (cur.money - _last.money)
            << " = " << cur.money << "\n";
    if (cur.releasedFoods != _last.releasedFoods)
        out << t << "foods released: " << cur.releasedFoods << "\n";
    for (const auto& [id, g] : cur.guests) {
        auto it = _last.guests.find(id);
        // A new guest is compared with an all-zero state, so complaints already heard at the first
        // meeting are reported in the same call.
        const SimSnapshot::GuestState before =
            it == _last.guests.end() ? SimSnapshot::GuestState{} : it->second;
        if (it == _last.guests.end()) out << t << "guest " << id << " met for the first time\n";
        if (g.heard > before.heard)
            out << t << "guest " << id << ": " << g.heard << " complaints heard\n";
        // Level 0 before means a new guest or one without a level so far; reaching the first level
        // is therefore not printed as a change.
        if (g.level != before.level && before.level != 0)
            out << t << "guest " << id << ": level " << g.level << "\n";
        if (g.completed && !before.completed) out << t << "guest " << id << ": story complete\n";
        if (g.endingShown && !before.endingShown) out << t << "guest " << id << ": ending shown\n";
    }
    if (cur.cleared && !_last.cleared) out << t << "scenario cleared\n";
    // Comes last because the comparisons above need the old state; cur is moved from and must not
    // be read after this.
    _last = std::move(cur);
}

// Nothing here depends on Trace having run. Money, seats and guests come from the save as it is
// now, while visits, ads and rewards are only what the caller passes in o.
void SimReport::Summary(std::ostream& out, const SummaryOptions& o) {
    const bool json = o.json;
    const SaveManager* save = SaveManager::Instance();
    const Json::JsonManager* master = Json::JsonManager::Instance();
    const SimSnapshot s = SimSnapshot::Take();
    const int inFlight = Scene::Main::Balloon::BalloonManager::GetAllBalloonCount();
    // Filled from the map of guests, so the ids are in ascending order in both output forms.
    std::vector<int> endings;
    for (const auto& [id, g] : s.guests)
        if (g.endingShown) endings.push_back(id);
    if (json) {
        // ordered_json keeps the order of insertion, so the order of the assignments below is the
        // order of the keys in the output.
        nlohmann::ordered_json j;
        j["scenario"] = o.scenario;
        j["hours"] = o.hours;
        j["seed"] = o.seed;
        j["play_time_seconds"] = save ? save->PlayTimeSum : 0;
        j["money"] = s.money;
        j["released_foods"] = save ? save->ReleasedFoodIds : std::vector<int>{};
        j["served_foods"] = save ? save->ServedFoodIds : std::vector<int>{};
        j["stock_seconds"] = save ? save->ServedFoodsAvailableTime : 0.0f;
        j["seats"] = s.seats;
        j["balloons_in_flight"] = inFlight;
        nlohmann::ordered_json guests = nlohmann::ordered_json::array();
        for (const auto& [id, g] : s.guests) {
            // The "name" key is left out when there is no master data or it lacks this character;
            // a reader must not count on it.
            nlohmann::ordered_json e;
            e["id"] = id;
            if (master)
                if (const auto* c = master->Characters().get(id))
                    e["name"] = Json::Entity::TextIn(c->names, Json::Entity::Language::En);
            e["familiarity"] = g.familiarity;
            e["level"] = g.level;
            e["complaints_heard"] = g.heard;
            e["times_heard"] = g.times;
            e["completed"] = g.completed;
            e["ending_shown"] = g.endingShown;
            guests.push_back(e);
        }
        j["guests"] = guests;
        j["endings_reached"] = endings;
        j["endings_read"] = o.endingsRead;
        j["cleared"] = s.cleared;
        j["back_at_title"] = o.backAtTitle;
        j["diary_visits"] = o.diaryVisits;
        j["diary_entries_read"] = o.diaryEntriesRead;
        j["catalogue_visits"] = o.catalogueVisits;
        j["guest_book_visits"] = o.guestBookVisits;
        j["guest_book_every_hours"] = o.guestBookEveryHours;
        j["interstitials_requested"] = o.ads.interstitialsRequested;
        j["interstitials_shown"] = o.ads.interstitialsShown;
        // Cut to whole seconds here, as Clock does for the text form.
        j["banner_seconds"] = static_cast<long long>(o.ads.bannerSeconds);
        j["house_ads_shown"] = o.ads.houseAdsShown;
        // Both keys are absent when both counts are zero, so a reader must take a missing key as
        // zero. One non-zero count is enough to write both.
        if (o.notificationsScheduled || o.notificationsCancelled) {
            j["notifications_scheduled"] = o.notificationsScheduled;
            j["notifications_cancelled"] = o.notificationsCancelled;
        }
        // Decided by the flag and not by the counts: a run that reports rewards writes zeros as
        // well.
        if (o.rewards.shown) {
            j["reward_offers"] = o.rewards.offers;
            j["reward_offers_accepted"] = o.rewards.accepted;
            j["reward_videos_watched"] = o.rewards.videosWatched;
            j["fevers"] = o.rewards.fevers;
            j["fever_balloons"] = o.rewards.balloons;
            j["fever_balloon_money"] = o.rewards.balloonMoney;
            j["fever_tip_money"] = o.rewards.tipMoney;
        }
        out << j.dump(2) << "\n";
        return;
    }
    out << "scenario " << o.scenario << ", " << o.hours << " h, seed " << o.seed << "\n";
    out << "play time " << Clock(save ? static_cast<double>(save->PlayTimeSum) : 0) << ", money "
        << s.money << ", balloons in flight " << inFlight << ", cleared "
        << (s.cleared ? "yes" : "no") << (o.backAtTitle ? " (back at the title)" : "") << "\n";
    // The count comes from the caller and the ids from the guests' endingShown flags, so the
    // number need not match the length of the list.
    out << "endings read " << o.endingsRead << ":";
    for (int id : endings) out << " " << id;
    out << "\n";
    out << "diary opened " << o.diaryVisits
        << " times (at most every 30 min, while something is new), " << o.diaryEntriesRead
        << " entries read; catalogue looked over " << o.catalogueVisits
        << " times (after food releases)\n";
    out << "guest book read " << o.guestBookVisits << " times (every " << o.guestBookEveryHours
        << " h of play)\n";
    out << "seats:";
    for (int id : s.seats) out << " " << id;
    out << "\n";
    for (const auto& [id, g] : s.guests)
        out << "guest " << id << ": familiarity " << g.familiarity << " (level " << g.level << "), "
            << g.heard << " complaints heard " << g.times << " times"
            << (g.completed ? ", complete" : "") << (g.endingShown ? ", ending shown" : "") << "\n";
    out << "ads: interstitials requested " << o.ads.interstitialsRequested << ", shown "
        << o.ads.interstitialsShown << "; banner " << Clock(o.ads.bannerSeconds)
        << "; house ads shown " << o.ads.houseAdsShown << "\n";
    if (o.notificationsScheduled || o.notificationsCancelled)
        out << "notifications: scheduled " << o.notificationsScheduled << ", cancelled "
            << o.notificationsCancelled << "\n";
    if (o.rewards.shown) {
        // The total printed is the sum of the two parts that follow it: 300 for complaints and 50
        // in tips print as 350.
        const auto& r = o.rewards;
        out << "rewards: offers " << r.offers << ", accepted " << r.accepted << ", videos watched "
            << r.videosWatched << ", fevers " << r.fevers << "; money they brought "
            << r.balloonMoney + r.tipMoney << " (" << r.balloons << " complaints heard for "
            << r.balloonMoney << ", tips " << r.tipMoney << ")\n";
    }
}

}  // namespace Yorrel::Cli
