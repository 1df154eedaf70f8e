#include "cli/sim_command.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/game_def.hpp"
#include "app/scene_holder.hpp"
#include "cli/autoplayer.hpp"
#include "cli/headless_game.hpp"
#include "cli/play_command.hpp"
#include "cli/sim_pictures.hpp"
#include "cli/sim_record.hpp"
#include "cli/sim_report.hpp"
#include "engine/kv_store.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/world.hpp"
#include "main/clock/game_timer.hpp"
#include "main/fever/fever_guchi_popup.hpp"
#include "main/guest/guest.hpp"
#include "main/guest/guest_balloon_controller.hpp"
#include "main/guest/guest_status_controller.hpp"
#include "main/guest/guest_view_manager.hpp"
#include "main/reward/reward_button.hpp"
#include "main/reward/reward_popup.hpp"
#include "save/save_manager.hpp"
#include "scenes/review/ui_controller.hpp"
#include "services/analytics_manager.hpp"
#include "services/applovin_max_controller.hpp"
#include "services/local_notification.hpp"

namespace Yorrel::Cli {
namespace {
/// Every run starts on the same evening: 2026-01-09 20:00, local time.
constexpr int64_t kStartTicks = 639'036'000'000'000'000LL;

bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && out >= 0;
}

class Run {
public:
    Run(const SimOptions& o, std::ostream& out, SimRecord* record)
        : _o(o), _out(out), _record(record), _player(o.tapDelay, o.guestBookHours * 3600.0) {
        _player.AcceptRewards(o.rewarded);
    }

    bool Open() {
        _game.SetDrawing(!_o.picturesDir.empty());
        if (!_game.Open(_o.scenario)) return false;
        // The run starts in the stall, past the title's consent step that starts the ads.
        if (auto* ads = Ads::ApplovinMaxController::Instance()) ads->Init();
        return true;
    }
    void Close() {
        if (_game.IsOpen()) _ads = AdsSoFar();
        _game.Close();
    }

    bool Play() {
        const double end = _o.hours * 3600.0;
        std::vector<SimAway> aways = _o.aways;
        std::sort(aways.begin(), aways.end(),
                  [](const SimAway& a, const SimAway& b) { return a.atHour < b.atHour; });
        size_t nextAway = 0;
        // The long frame is a whole number of the game's frames, so that the player looks at
        // the screen at the moments it would in an exact run.
        const int framesPerStep =
            _o.Exact() ? 1 : std::max(1, static_cast<int>(_o.step / HeadlessGame::kFrame + 0.5f));
        while (_now < end) {
            if (nextAway < aways.size() && _now >= aways[nextAway].atHour * 3600.0) {
                const SimAway a = aways[nextAway++];
                if (_o.trace)
                    _out << "[" << Clock(_now) << "] app closed for " << a.seconds << " s\n";
                Close();
                engine::DeviceClock::Advance(a.seconds);
                _player.Reset();
                if (!Open()) return false;
                if (_o.trace) _out << "[" << Clock(_now) << "] app reopened\n";
            }
            _player.Act(_now);
            const int frames = framesPerStep == 1 || Fever() ? 1
                               : Waiting() ? std::min(framesPerStep, kGlanceFrames)
                                           : FramesToNextDue(framesPerStep);
            const float frame = static_cast<float>(frames) * HeadlessGame::kFrame;
            if (!_picturePath.empty()) {
                std::vector<std::string> notes = {"picture: " + _picturePath};
                if (!_game.StepAndCapture(_picturePath))
                    notes[0] = "picture could not be saved: " + _picturePath;
                if (_o.trace) _report.Trace(_now, _out, notes);
                _picturePath.clear();
            } else if (frames == 1) {
                _game.Step(frame);
            } else {
                StepLong(frames, frame);
            }
            _now += frame;
            if (_o.trace) _report.Trace(_now, _out, _player.TakeNotes());
            if (_pictures) _picturePath = _pictures->Due(_now);
            if (_record && _now >= _nextSample) {
                _record->Take(_now);
                _nextSample += SimRecord::kInterval;
            }
            const bool atTitle = engine::World::Get().GetScene(SceneNames::Title) != nullptr;
            // With pictures, the title is shown a moment before the run ends.
            if (atTitle && _pictures && _titleSince < 0) _titleSince = _now;
            if (atTitle && (!_pictures || _now - _titleSince > 3.0)) {
                // The last ending has cleared the scenario and sent the player to the title.
                _backAtTitle = true;
                if (_o.trace) _out << "[" << Clock(_now) << "] back at the title: the run ends\n";
                break;
            }
        }
        if (_record) _record->Take(_now);
        return true;
    }

    /// After the summary, so the run's play and report stay as without pictures: the
    /// settings page with its panels, and the review prompt if the run showed none.
    void FinalPictures() {
        if (!_pictures || !_game.IsOpen()) return;
        engine::World& w = engine::World::Get();
        if (!w.GetScene(SceneNames::Main) || !w.Find("TopCanvas")) return;
        auto settle = [this](int frames) {
            for (int i = 0; i < frames; ++i) _game.Step();
        };
        auto capture = [this](const std::string& screen) {
            _game.StepAndCapture(_pictures->PathOf(screen));
        };
        auto click = [&w, &settle](const char* name) {
            engine::Object* o = w.Find(name);
            engine::Button* b = o ? o->GetComponent<engine::Button>() : nullptr;
            if (b) b->Click();
            settle(12);
            return b != nullptr;
        };
        // Whatever the last moment left open goes first, as a player would close it.
        settle(45);
        if (!_pictures->Taken("review")) {
            engine::Object* layer = w.Find("PopupLayer");
            engine::Object& prompt = Scene::Review::UIController::Create(layer);
            settle(20);
            capture("review");
            prompt.Destroy();
            settle(2);
        }
        if (!click("MenuSetting")) return;
        settle(20);
        capture("setting");
        if (click("StaffButton")) capture("setting-staff");
        click("StaffPanelCloseButton");
        if (click("LicenseButton")) capture("setting-licence");
        click("LicensePanelCloseButton");
    }

    /// A fever runs the game's clock a hundred times as fast: the game's own frames then.
    static bool Fever() { return Scene::Main::GameTimer::PlaySpeed() > 1.0f; }
    /// A short frame, within the time the player takes to look at the screen again: for a
    /// visit of a page, while the game's clock is stopped (a popup, a talk) and while a guest
    /// comes in or gets up. A long frame there would hold the clock, or the guest, a little
    /// longer each time, and that adds up.
    static constexpr int kGlanceFrames = 4;
    bool Waiting() const { return _player.Busy() || engine::Time::TimeScale() != 1.0f; }

    /// Game frames until the next thing that happens at a set time: a guest's next balloon
    /// (the game drops what a frame overshoots it by), the next arrival, or the moment the
    /// player would tap. A long frame ends there, as an exact run would see it.
    int FramesToNextDue(int most) const {
        using Scene::Main::Guest::GuestViewManager;
        double due = _player.NextDue(_now) - _now;
        const SaveManager* save = SaveManager::Instance();
        if (!save) return most;
        if (save->ServedFoodsAvailableTime > 0.0f)
            due = std::min(
                due, static_cast<double>(GameDef::GUEST_APPEAR_INTERVAL - save->GuestApperCountup));
        if (const GuestViewManager* m = GuestViewManager::Find())
            for (int id : save->SeatGuestIds) {
                const auto* g = id >= 0 ? m->GetSeatedGuest(id) : nullptr;
                const auto* seat = g ? g->GetGuestSeat() : nullptr;
                const auto* balloons = g ? g->BalloonController() : nullptr;
                if (!seat || !balloons) continue;
                // Coming in or getting up: short frames, so that the visit starts and ends
                // about when it would.
                using Scene::Main::Guest::GuestStatus;
                const auto* status = g->StatusController();
                if (status && (status->GetStatus() == GuestStatus::READY ||
                               status->GetStatus() == GuestStatus::FADEOUT))
                    due = std::min(due, kGlanceFrames * static_cast<double>(HeadlessGame::kFrame));
                const double left = balloons->GetBalloonDuration() - seat->WaitingTime;
                if (left > 0) due = std::min(due, left);
            }
        if (!(due > 0)) return 1;
        const double frames = std::ceil(due / HeadlessGame::kFrame);
        return frames >= most ? most : std::max(1, static_cast<int>(frames));
    }

    /// One frame as long as `frames` of the game's. The pot's stock is a float of some
    /// thousands of seconds, from which the game takes each frame's time: at 1/45 s a frame
    /// the rounding empties it faster than the clock runs (a pot of three hours lasts about a
    /// minute less), and the restocks set the pace of the whole run. What the long frame took
    /// is taken again frame by frame, so the pot runs out when the game's own frames would
    /// empty it.
    void StepLong(int frames, float frame) {
        SaveManager* save = SaveManager::Instance();
        const float before = save ? save->ServedFoodsAvailableTime : 0.0f;
        const float scale = engine::Time::TimeScale();
        _game.Step(frame);
        save = SaveManager::Instance();
        if (!save || before <= 0.0f || scale != 1.0f) return;
        if (save->ServedFoodsAvailableTime != std::max(before - frame, 0.0f)) return;  // restocked
        float stock = before;
        for (int i = 0; i < frames && stock > 0.0f; ++i)
            stock = std::max(stock - HeadlessGame::kFrame, 0.0f);
        save->ServedFoodsAvailableTime = stock;
    }

    int EndingsRead() const { return _player.EndingsShown(); }
    const Autoplayer& Player() const { return _player; }

    /// The ads of every spell the app was open, this one included.
    SimReport::AdCounts AdsSoFar() const {
        SimReport::AdCounts sum = _ads;
        if (!_game.IsOpen() || !Ads::ApplovinMaxController::IsInstance()) return sum;
        if (const auto* ads = Ads::ApplovinMaxController::Instance()) {
            sum.interstitialsRequested += ads->InterstitialRequests();
            sum.interstitialsShown += ads->InterstitialsShown();
            sum.bannerSeconds += ads->BannerSeconds();
            sum.houseAdsShown += ads->HouseAdsShown();
        }
        return sum;
    }
    bool BackAtTitle() const { return _backAtTitle; }
    int GuestBookVisits() const { return _player.GuestBookVisits(); }

private:
    const SimOptions& _o;
    std::ostream& _out;
    SimRecord* _record;
    double _nextSample = 0;
    Autoplayer _player;
    SimReport _report;
    HeadlessGame _game;
    std::unique_ptr<SimPictures> _pictures =
        _o.picturesDir.empty() ? nullptr : std::make_unique<SimPictures>(_o.picturesDir);
    std::string _picturePath;
    double _titleSince = -1;
    SimReport::AdCounts _ads;
    double _now = 0;
    bool _backAtTitle = false;
};
}  // namespace

bool SimOptions::Exact() const { return step <= HeadlessGame::kFrame || !picturesDir.empty(); }

bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        double d = 0;
        if (a == "--scenario") {
            if (!next(v)) return false;
            if (v != "0" && v != "1") return (error = "--scenario is 0 or 1"), false;
            o.scenario = v[0] - '0';
        } else if (a == "--hours") {
            if (!next(v)) return false;
            if (!ParseNumber(v, d) || d <= 0)
                return (error = "--hours needs a positive number"), false;
            o.hours = d;
        } else if (a == "--seed") {
            if (!next(v)) return false;
            char* end = nullptr;
            o.seed = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || *end) return (error = "--seed needs a whole number"), false;
        } else if (a == "--seeds") {
            if (!next(v)) return false;
            const size_t dots = v.find("..");
            char *end1 = nullptr, *end2 = nullptr;
            const std::string first = v.substr(0, dots),
                              last = dots == std::string::npos ? "" : v.substr(dots + 2);
            o.seed = std::strtoull(first.c_str(), &end1, 10);
            o.lastSeed = std::strtoull(last.c_str(), &end2, 10);
            if (dots == std::string::npos || first.empty() || last.empty() || *end1 || *end2 ||
                !std::isdigit(static_cast<unsigned char>(first[0])) ||
                !std::isdigit(static_cast<unsigned char>(last[0])) || o.lastSeed < o.seed)
                return (error = "--seeds takes FIRST..LAST, e.g. 1..16"), false;
        } else if (a == "--report") {
            if (!next(v)) return false;
            o.reportDir = v;
        } else if (a == "--store") {
            if (!next(v)) return false;
            o.storePath = v;
        } else if (a == "--log") {
            if (!next(v)) return false;
            o.logPath = v;
        } else if (a == "--away") {
            if (!next(v)) return false;
            const size_t at = v.find('@');
            SimAway away;
            if (at == std::string::npos || !ParseNumber(v.substr(0, at), away.seconds) ||
                !ParseNumber(v.substr(at + 1), away.atHour))
                return (error = "--away takes SECONDS@HOURS, e.g. 86400@2"), false;
            o.aways.push_back(away);
        } else if (a == "--tap-delay") {
            if (!next(v)) return false;
            if (!ParseNumber(v, d)) return (error = "--tap-delay needs seconds"), false;
            o.tapDelay = d;
        } else if (a == "--guest-book-every") {
            if (!next(v)) return false;
            if (!ParseNumber(v, d) || d <= 0)
                return (error = "--guest-book-every needs a positive number of hours"), false;
            o.guestBookHours = d;
        } else if (a == "--pictures") {
            if (!next(v)) return false;
            o.picturesDir = v;
        } else if (a == "--ads") {
            if (!next(v)) return false;
            o.adsFile = v;
        } else if (a == "--analytics") {
            if (!next(v)) return false;
            o.analyticsFile = v;
        } else if (a == "--step") {
            if (!next(v)) return false;
            // A fraction is taken as the float the game's frames use: 1/45 is exactly them.
            const size_t slash = v.find('/');
            double num = 0, den = 1;
            const bool ok = slash == std::string::npos
                                ? ParseNumber(v, num)
                                : ParseNumber(v.substr(0, slash), num) &&
                                      ParseNumber(v.substr(slash + 1), den) && den > 0;
            const float step = ok ? static_cast<float>(num) / static_cast<float>(den) : 0.0f;
            if (!(step > 0.0f && step <= 1.0f))
                return (error = "--step needs seconds from 1/45 to 1, e.g. 1/45 or 0.5"), false;
            o.step = std::max(step, HeadlessGame::kFrame);
        } else if (a == "--rewarded") {
            o.rewarded = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else {
            error = "unknown option for sim: " + a;
            return false;
        }
    }
    if (o.lastSeed && (!o.storePath.empty() || o.trace || !o.picturesDir.empty() ||
                       !o.logPath.empty() || !o.analyticsFile.empty()))
        return (error =
                    "--seeds runs each seed afresh: no --store, --log, --analytics, --trace "
                    "or --pictures"),
               false;
    return true;
}

int RunSim(const SimOptions& o, std::ostream& out, std::ostream& err, SimRecord* record) {
    // Ads on the simulated network, seeded by the run; no remote configuration is read. A bad
    // settings file is refused before the store is taken.
    Halvo::Ads::SimulatedAdSettings adSettings;
    adSettings.seed = o.seed;
    if (!o.adsFile.empty()) {
        std::ifstream in(o.adsFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string why;
        if (!in || !Halvo::Ads::SimulatedAdSettings::FromJson(text.str(), adSettings, why)) {
            err << "sim: ad settings " << o.adsFile << ": "
                << (in ? why : std::string("cannot be read")) << "\n";
            return 2;
        }
    }
    std::unique_ptr<engine::StoreLock> lock;
    if (!o.storePath.empty()) {
        long holder = 0;
        lock = engine::StoreLock::Take(o.storePath, holder);
        if (!lock) {
            err << "sim: the store " << o.storePath << " is in use by " << HolderText(holder)
                << "\n";
            return 3;
        }
    }
    engine::Log::SetQuiet(true);
    engine::Log::SetFile(!o.logPath.empty()    ? o.logPath
                         : o.storePath.empty() ? std::string()
                                               : o.storePath + ".log");
    engine::Resources::SetRoots(o.assetRoots);
    engine::KvStore::SetShared(
        o.storePath.empty() ? std::make_unique<engine::KvStore>(":memory:")
                            : std::make_unique<engine::KvStore>(o.storePath, std::move(lock)));
    engine::Random::Shared().Seed(o.seed);
    engine::DeviceClock::Set(kStartTicks);
    Ads::AdServiceSetup& setup = Ads::AdServiceSetup::Current();
    const Ads::AdServiceSetup before = setup;
    setup.fetchRemoteConfig = false;
    setup.networkSettings = adSettings;
    if (!o.analyticsFile.empty()) {
        std::ofstream(o.analyticsFile, std::ios::trunc | std::ios::binary);
        Analytics::AnalyticsManager::SetSink(
            std::make_shared<Analytics::JsonlFileSink>(o.analyticsFile));
    }
    // Leaving schedules the pot-empty notice and coming back cancels it, as on the desktop,
    // but only on record.
    auto notices = std::make_shared<Halvo::Notification::RecordingScheduler>();
    Halvo::Notification::LocalNotification::SetScheduler(notices);
    // The reward counters run for the whole process: this run counts from zero.
    Scene::Main::Reward::RewardButton::OffersShown = 0;
    Scene::Main::Reward::RewardPopup::VideosRewarded = 0;
    Scene::Main::Event::Popup::Fever::FeverStats::Current() = {};
    Run run(o, out, record);
    int status = 0;
    if (!run.Open() || !run.Play()) {
        const SaveManager* save = SaveManager::IsInstance() ? SaveManager::Instance() : nullptr;
        if (save && !save->SavingStopped().empty())
            err << "sim: " << save->SavingStopped() << "\n";
        else
            err << "sim: the game could not start: no master data for scenario " << o.scenario
                << " under the asset roots (last error: " << engine::Log::LastError() << ")\n";
        status = 2;
        run.Close();
    } else {
        SimReport::SummaryOptions summary{o.json,        o.scenario,        o.hours,
                                          o.seed,        run.EndingsRead(), run.BackAtTitle(),
                                          run.AdsSoFar()};
        summary.diaryVisits = run.Player().DiaryVisits();
        summary.diaryEntriesRead = run.Player().DiaryEntriesRead();
        summary.catalogueVisits = run.Player().CatalogueVisits();
        summary.guestBookVisits = run.GuestBookVisits();
        summary.guestBookEveryHours = o.guestBookHours;
        summary.notificationsScheduled = static_cast<int>(notices->scheduled.size());
        summary.notificationsCancelled = static_cast<int>(notices->cancelled.size());
        if (o.rewarded) {
            const auto& fever = Scene::Main::Event::Popup::Fever::FeverStats::Current();
            summary.rewards = {true,
                               Scene::Main::Reward::RewardButton::OffersShown,
                               run.Player().OffersAccepted(),
                               Scene::Main::Reward::RewardPopup::VideosRewarded,
                               fever.fevers,
                               fever.balloons,
                               fever.balloonMoney,
                               fever.rewardMoney};
        }
        SimReport::Summary(out, summary);
        if (record) {
            std::ostringstream json;
            summary.json = true;
            SimReport::Summary(json, summary);
            record->scenario = o.scenario;
            record->seed = o.seed;
            record->summary = nlohmann::ordered_json::parse(json.str());
        }
        run.FinalPictures();
        run.Close();
    }
    if (!o.analyticsFile.empty()) Analytics::AnalyticsManager::SetSink(nullptr);
    setup = before;
    Halvo::Notification::LocalNotification::SetScheduler(nullptr);
    // The hold on the store ends with the run.
    engine::KvStore::SetShared(nullptr);
    engine::Log::SetFile("");
    engine::Log::SetQuiet(false);
    return status;
}

}  // namespace Yorrel::Cli
