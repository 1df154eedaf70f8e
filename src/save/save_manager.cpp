/*
 * Moves the player's state between the fields of SaveManager and the key-value store. A save sets
 * the common keys and flushes, then sets the scenario keys, with seat and balloon records gathered
 * from the live scene, and flushes again. Loading runs the other way through the Read helpers,
 * which check each value and hand a bad one to NoteBadValue before falling back to a default. The
 * common block is to be loaded first, because it sets the playing scenario that a scenario id of
 * -1 resolves to. Once StopSaving has been given a reason, every save method returns without
 * writing.
 */
#include "save/save_manager.hpp"

#include <cmath>
#include <cstdio>
#include <type_traits>

#include "data/json_manager.hpp"
#include "engine/kv_store.hpp"
#include "engine/log.hpp"
#include "engine/text_format.hpp"
#include "engine/time.hpp"
#include "engine/world.hpp"
#include "save/prefs_utility.hpp"
#include "save/saturating.hpp"
#include "save/save_key.hpp"
#include "save/snapshot_source.hpp"
#include "save/value_format.hpp"

namespace Yorrel::SaveData {
namespace {

// Depth-first search: an object's own components are tried before its children, and the first
// match ends it. The result points into the scene and is not owned by the caller; null means
// nothing in the subtree implements I.
template <class I>
I* FindInSubtree(engine::Object& root) {
    for (auto& c : root.Components())
        if (auto* i = dynamic_cast<I*>(c.get())) return i;
    for (auto& ch : root.Children())
        if (I* i = FindInSubtree<I>(*ch)) return i;
    return nullptr;
}

std::vector<int> ToVector(const IntList& l) { return l.items; }
}  // namespace

void SaveManager::OnCreateService() {
    _autoSaveTime = 0.0f;
    if (autoSaveClock)
        AddSubscription(autoSaveClock->Subscribe([this](float dt) { AutoSave(dt); }));
    if (appInactive)
        AddSubscription(appInactive->Subscribe([this] {
            // Save(true) also takes the seat and balloon snapshots, which belong to the main
            // scene, so the save waits for a GameManager to exist.
            if (engine::World::Get().Find("GameManager")) Save(true);
        }));
}

// Looks up each served id in the master data, so ids {1, 1, 2} at prices 100 and 50 give 250. An
// id the master data lacks adds nothing, and without master data the sum is 0.
int SaveManager::ServedFoodsPrice() const {
    const Json::JsonManager* json = Json::JsonManager::Instance();
    if (!json) return 0;
    int sum = 0;
    for (int id : ServedFoodIds)
        if (const auto* food = json->Foods().get(id)) sum = SaturatingAdd(sum, food->sell_price);
    return sum;
}

// Collects seconds until the span is reached, then starts again from zero without carrying the
// excess: 179.5 plus a step of 1.0 gives 180.5, which triggers a save and leaves 0.
void SaveManager::AutoSave(float deltaTime) {
    _autoSaveTime += deltaTime;
    if (_autoSaveTime >= static_cast<float>(AUTO_SAVE_SPAN)) {
        _autoSaveTime = 0.0f;
        // During a catch-up the due save is only remembered. The flag holds one request, so
        // several spans passing in between still lead to a single save.
        if (_catchingUp)
            _saveAfterCatchUp = true;
        else
            Save(true);
    }
}

void SaveManager::BeginCatchUp() { _catchingUp = true; }

// Both flags are cleared before saving, so the timer is back to normal by the time Save runs and
// the same request cannot be served twice.
void SaveManager::EndCatchUp() {
    _catchingUp = false;
    if (!_saveAfterCatchUp) return;
    _saveAfterCatchUp = false;
    Save(true);
}

std::string SaveManager::GetScenarioSuffix(int scenarioId) const {
    return engine::Format(SCENARIO_SUFFIX, scenarioId == -1 ? PlayingScenarioId : scenarioId);
}

// The first reason stands and later calls do not replace it. The text itself is the switch, so
// `why` must not be empty.
void SaveManager::StopSaving(std::string why) {
    if (_savingStopped.empty()) _savingStopped = std::move(why);
}

// The flag turns away a save requested while another is still running, which would otherwise
// interleave with a half-written block. The two parts flush separately, common block first.
void SaveManager::Save(bool isGameManager) {
    if (_isSaveing || !_savingStopped.empty()) return;
    _isSaveing = true;
    SaveCommonData();
    SaveScenarioData(isGameManager, PlayingScenarioId);
    _isSaveing = false;
}

// Sets the version along with the values, since BlockSaved takes that key as the sign that the
// block exists. Booleans go through FormatBool as text, matching ReadBool.
void SaveManager::SaveCommonData() {
    if (!_savingStopped.empty()) return;
    auto& s = Store();
    s.SetInt(SaveKey::PREF_KEY_SAVE_COMMON_VERSION, SAVE_VERSION);
    s.SetString(SaveKey::PREF_KEY_IS_FIRST_LAUNCH, ValueFormat::FormatBool(IsFirstLaunched));
    s.SetString(SaveKey::PREF_KEY_IS_NOTIFICATION_DIALOG_SHOWED,
                ValueFormat::FormatBool(IsNotificationDialogShowed));
    s.SetString(SaveKey::PREF_KEY_IS_BGM, ValueFormat::FormatBool(SystemMenu.isBgmDisabled));
    s.SetString(SaveKey::PREF_KEY_IS_SE, ValueFormat::FormatBool(SystemMenu.isSeDisabled));
    s.SetString(SaveKey::PREF_KEY_IS_NOTIFICATION,
                ValueFormat::FormatBool(SystemMenu.isNotificationDisabled));
    s.SetString(SaveKey::PREF_KEY_IS_REVEW, ValueFormat::FormatBool(IsReview));
    s.SetInt(SaveKey::PREF_KEY_REVIEW_COUNT, ReviewCount);
    s.SetInt(SaveKey::PREF_KEY_PLAYING_SCENARIO_ID, PlayingScenarioId);
    s.Flush();
}

// Writes just the two review values, leaving other unsaved changes in memory.
void SaveManager::SaveReview() {
    if (!_savingStopped.empty()) return;
    auto& s = Store();
    s.SetString(SaveKey::PREF_KEY_IS_REVEW, ValueFormat::FormatBool(IsReview));
    s.SetInt(SaveKey::PREF_KEY_REVIEW_COUNT, ReviewCount);
    s.Flush();
}

// `scenarioId` picks only the key suffix; the values are whatever the fields hold now. Passing the
// id of a scenario other than the loaded one therefore stores the loaded state under that
// scenario's keys. `isGameManager` adds the snapshots of the live seats and balloons.
void SaveManager::SaveScenarioData(bool isGameManager, int scenarioId) {
    if (!_savingStopped.empty()) return;
    auto& s = Store();
    const std::string suffix = GetScenarioSuffix(scenarioId);
    s.SetInt(SaveKey::PREF_KEY_SAVE_SCENARIO_VERSION + suffix, SAVE_VERSION);
    s.SetString(SaveKey::PREF_KEY_IS_SAVE_INITED + suffix, ValueFormat::FormatBool(IsSaveInited));
    PrefsUtility::SaveList(SaveKey::PREF_KEY_RELEASE_FOOD_IDS + suffix, ReleasedFoodIds);
    // Each table has its own key, so a character without a table in memory keeps what is stored.
    for (const auto& [characterId, table] : Guchies)
        PrefsUtility::SaveDict(GuchiKey(characterId, suffix), table);
    PrefsUtility::SaveDict(SaveKey::PREF_KEY_RELEASE_GUEST + suffix, Guests);
    s.SetInt(SaveKey::PREF_KEY_MONEY + suffix, Money);
    PrefsUtility::SaveList(SaveKey::PREF_KEY_SEAT_GUEST_IDS + suffix, SeatGuestIds);

    if (isGameManager) {
        engine::World& world = engine::World::Get();
        const char* seatNames[] = {"GuestSeatLeft", "GuestSeatCenter", "GuestSeatRight"};
        engine::Object* seats[3] = {world.Find(seatNames[0]), world.Find(seatNames[1]),
                                    world.Find(seatNames[2])};
        engine::Object* layer = world.Find("BalloonLayer");
        // All four objects are required, so the two snapshots are taken together or not at all.
        if (seats[0] && seats[1] && seats[2] && layer) {
            SeatList list;
            // Entry i belongs to SeatGuestIds[i], so the list gets one entry per id even where no
            // record is found. An empty optional holds the place and keeps later seats from
            // shifting.
            for (size_t i = 0; i < SeatGuestIds.size(); ++i) {
                std::optional<Entity::GuestSeat> seat;
                if (i < 3)
                    if (auto* src = FindInSubtree<SeatSnapshotSource>(*seats[i]))
                        seat = src->SnapshotSeat();
                list.Add(seat);
            }
            PrefsUtility::SaveList(SaveKey::PREF_KEY_SEAT_GUEST_SEATS + suffix, list);
            std::vector<Entity::Balloon> balloons;
            // Takes at most one balloon from each child of the layer, in child order; a child
            // without a source, or whose source returns nothing, is left out.
            for (auto& child : layer->Children())
                if (auto* src = FindInSubtree<BalloonSnapshotSource>(*child))
                    if (auto b = src->SnapshotBalloon()) balloons.push_back(*b);
            SaveBalloons(balloons, scenarioId);
        } else {
            // Without the stall's objects there is nothing true to write: keep the last snapshot.
            engine::Log::Info(
                "save: main-scene seats or balloon layer missing; seat and balloon snapshot kept");
        }
    }

    PrefsUtility::SaveList(SaveKey::PREF_KEY_SERVED_FOOD_IDS + suffix, ServedFoodIds);
    s.SetFloat(SaveKey::PREF_KEY_SERVED_FOODS_AVAILABLE_TIME + suffix, ServedFoodsAvailableTime);
    s.SetFloat(SaveKey::PREF_KEY_GUEST_APPER_COUNTUP + suffix, GuestApperCountup);
    s.SetString(SaveKey::PREF_KEY_GAME_START_TIME + suffix, ValueFormat::FormatLong(GameStartTime));
    s.SetString(SaveKey::PREF_KEY_PLAY_TIME_SUM + suffix, ValueFormat::FormatLong(PlayTimeSum));
    // The field is updated as well as the store, so memory and save agree on the moment of this
    // save.
    Time = engine::DeviceClock::NowTicks();
    s.SetString(SaveKey::PREF_KEY_GAME_TIME + suffix, ValueFormat::FormatLong(Time));
    s.SetString(SaveKey::PREF_KEY_IS_GAME_CLEAR + suffix, ValueFormat::FormatBool(IsGameClear));
    s.Flush();
}

// Replaces the stored balloons but does not flush; within SaveScenarioData the flush at the end
// covers it, and a direct caller has to see to that itself.
void SaveManager::SaveBalloons(const std::vector<Entity::Balloon>& balloons, int scenarioId) {
    if (!_savingStopped.empty()) return;
    PrefsUtility::SaveList(SaveKey::PREF_KEY_BALLOONS + GetScenarioSuffix(scenarioId),
                           BalloonList::FromVector(balloons));
}

// Shared end of every failed read: logs the problem, adds it to the list LoadErrors returns, and
// sets the stored text aside. It writes to the store even though it is called while loading.
void SaveManager::NoteBadValue(const std::string& key, const std::string& error) {
    engine::Log::Error("save data: " + error + " (key \"" + key + "\"); using the default for it");
    _loadErrors.push_back(error);
    // Keep the unreadable text before the next save writes over the key.
    Store().KeepCorruptCopy(key);
}

// Tells a new player from a returning one by the presence of the key alone. The number is not
// compared with SAVE_VERSION.
bool SaveManager::BlockSaved(const std::string& versionKey) {
    auto& s = Store();
    if (!s.HasKey(versionKey)) return false;
    // A damaged version still marks a saved block: reading it keeps what the player had.
    if (s.TypeOf(versionKey) != engine::KvStore::Type::Int)
        NoteBadValue(versionKey, "version in key \"" + versionKey +
                                     "\" is not a 32-bit whole number (\"" +
                                     s.ValueText(versionKey) + "\"); the block is read as saved");
    return true;
}

// The key is passed to the parser as well, so that its error text can name it.
bool SaveManager::ReadBool(const std::string& key, bool fallback) {
    auto v = ValueFormat::ParseBool(Store().GetString(key), key);
    if (v) return v.value();
    NoteBadValue(key, v.error());
    return fallback;
}

// A value of another type is reported and read as 0. An absent key is not an error here and goes
// straight to GetInt.
int SaveManager::ReadInt(const std::string& key) {
    auto& s = Store();
    if (s.HasKey(key) && s.TypeOf(key) != engine::KvStore::Type::Int) {
        NoteBadValue(key, "value of key \"" + key + "\" is not a 32-bit whole number (\"" +
                              s.ValueText(key) + "\")");
        return 0;
    }
    return s.GetInt(key);
}

float SaveManager::ReadFloat(const std::string& key) {
    auto& s = Store();
    if (s.HasKey(key) && s.TypeOf(key) != engine::KvStore::Type::Float) {
        NoteBadValue(key, "value of key \"" + key + "\" is not a finite number (\"" +
                              s.ValueText(key) + "\")");
        return 0.0f;
    }
    const float v = s.GetFloat(key);
    // The type check alone does not keep out NaN, and NaN would slip through the caller's range
    // test, since it is neither below 0 nor above the limit.
    if (!std::isfinite(v)) {
        NoteBadValue(key, "value of key \"" + key + "\" is not finite");
        return 0.0f;
    }
    return v;
}

// Fails in two ways, text that does not parse and a number out of range, and both give `fallback`.
// The bounds are inclusive: with 0 to kMaxTicks, 0 is accepted and -5 is not.
int64_t SaveManager::ReadLong(const std::string& key, int64_t fallback, int64_t low, int64_t high) {
    auto v = ValueFormat::ParseLong(Store().GetString(key), key);
    if (!v) {
        NoteBadValue(key, v.error());
        return fallback;
    }
    if (v.value() < low || v.value() > high) {
        NoteBadValue(key, key + ": " + std::to_string(v.value()) + " is outside " +
                              std::to_string(low) + " to " + std::to_string(high));
        return fallback;
    }
    return v.value();
}

// Decodes a whole list or table at once, so one that fails to decode comes back empty, not partly
// filled.
template <class C>
C SaveManager::ReadCollection(const std::string& key) {
    auto v = PrefsUtility::LoadFrom<C>(Store(), key);
    if (v) return std::move(v).value();
    NoteBadValue(key, v.error());
    return C{};
}

// Fills the common fields from the store, or sets starting values if the block was never saved.
// Call it before a scenario load that relies on PlayingScenarioId.
void SaveManager::LoadCommonData() {
    auto& s = Store();
    if (BlockSaved(SaveKey::PREF_KEY_SAVE_COMMON_VERSION)) {
        PlayingScenarioId = ReadInt(SaveKey::PREF_KEY_PLAYING_SCENARIO_ID);
        // Only scenarios 0 and 1 exist. Any other id is reported and replaced with 0, since it
        // would otherwise lead to keys of a scenario that has no data.
        if (PlayingScenarioId != 0 && PlayingScenarioId != 1) {
            NoteBadValue(SaveKey::PREF_KEY_PLAYING_SCENARIO_ID,
                         "scenario id " + std::to_string(PlayingScenarioId) + " does not exist");
            PlayingScenarioId = 0;
        }
        IsFirstLaunched = ReadBool(SaveKey::PREF_KEY_IS_FIRST_LAUNCH, false);
        // Written by later versions only: an older save still loads without it.
        const std::string dialogKey = SaveKey::PREF_KEY_IS_NOTIFICATION_DIALOG_SHOWED;
        if (s.HasKey(dialogKey))
            IsNotificationDialogShowed = ReadBool(dialogKey, IsNotificationDialogShowed);
        SystemMenu.isBgmDisabled = ReadBool(SaveKey::PREF_KEY_IS_BGM, false);
        SystemMenu.isSeDisabled = ReadBool(SaveKey::PREF_KEY_IS_SE, false);
        SystemMenu.isNotificationDisabled = ReadBool(SaveKey::PREF_KEY_IS_NOTIFICATION, false);
        IsReview = ReadBool(SaveKey::PREF_KEY_IS_REVEW, true);
        ReviewCount = ReadInt(SaveKey::PREF_KEY_REVIEW_COUNT);
    } else {
        IsFirstLaunched = false;
        PlayingScenarioId = 0;
        SystemMenu = {};
        IsReview = true;
        ReviewCount = 0;
    }
}

// Fills the scenario fields from the keys of one scenario, or sets up a new game if its version
// key is absent. PlayingScenarioId is left alone, so the caller keeps it in step with what is
// loaded.
void SaveManager::LoadScenarioData(int scenarioId) {
    auto& s = Store();
    const std::string suffix = GetScenarioSuffix(scenarioId);
    // Emptied before either branch, so no complaint table of a previously loaded scenario survives
    // and gets saved under this one's keys.
    Guchies = {};
    // A probe brings the master data of the scenario it checks; the game's own service uses the
    // shared instance.
    const Json::JsonManager* json = _masterData ? _masterData : Json::JsonManager::Instance();
    if (BlockSaved(SaveKey::PREF_KEY_SAVE_SCENARIO_VERSION + suffix)) {
        IsSaveInited = ReadBool(SaveKey::PREF_KEY_IS_SAVE_INITED + suffix, false);
        ReleasedFoodIds =
            ToVector(ReadCollection<IntList>(SaveKey::PREF_KEY_RELEASE_FOOD_IDS + suffix));
        // The keys contain character ids, so the master data supplies the list of tables to look
        // for. Without it no complaint table is loaded, while the other values still are.
        if (json)
            for (const auto& [characterId, character] : json->Characters())
                Guchies.Add(characterId, ReadCollection<GuchiTable>(GuchiKey(characterId, suffix)));
        Guests = ReadCollection<GuestTable>(SaveKey::PREF_KEY_RELEASE_GUEST + suffix);
        Money = ReadInt(SaveKey::PREF_KEY_MONEY + suffix);
        SeatGuestIds = ToVector(ReadCollection<IntList>(SaveKey::PREF_KEY_SEAT_GUEST_IDS + suffix));
        // The seats are handled by position, so exactly three ids are needed. A stored list of two
        // is reported and reset; an empty list with no key behind it is reset without a report.
        if (SeatGuestIds.size() != 3) {
            if (!SeatGuestIds.empty() || s.HasKey(SaveKey::PREF_KEY_SEAT_GUEST_IDS + suffix))
                NoteBadValue(SaveKey::PREF_KEY_SEAT_GUEST_IDS + suffix,
                             "seat list does not hold three seats");
            ResetSeat();
        }
        ServedFoodIds =
            ToVector(ReadCollection<IntList>(SaveKey::PREF_KEY_SERVED_FOOD_IDS + suffix));
        ServedFoodsAvailableTime =
            ReadFloat(SaveKey::PREF_KEY_SERVED_FOODS_AVAILABLE_TIME + suffix);
        // The pot holds at most a full stocking; anything else was never written by the game.
        if (ServedFoodsAvailableTime < 0.0f || ServedFoodsAvailableTime > kFullPotSeconds) {
            const std::string key = SaveKey::PREF_KEY_SERVED_FOODS_AVAILABLE_TIME + suffix;
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", ServedFoodsAvailableTime);
            NoteBadValue(key,
                         key + ": pot time " + seconds + " s is outside 0 to a full pot (10800 s)");
            ServedFoodsAvailableTime = 0.0f;
        }
        GuestApperCountup = ReadFloat(SaveKey::PREF_KEY_GUEST_APPER_COUNTUP + suffix);
        // Read once, so that a start time and a save time that both fall back get the same
        // instant.
        const int64_t now = engine::DeviceClock::NowTicks();
        GameStartTime = ReadLong(SaveKey::PREF_KEY_GAME_START_TIME + suffix, now, 0, kMaxTicks);
        // A duration, not an instant, hence no calendar limit: any count from 0 up is accepted.
        PlayTimeSum = ReadLong(SaveKey::PREF_KEY_PLAY_TIME_SUM + suffix, 0, 0, INT64_MAX);
        Time = ReadLong(SaveKey::PREF_KEY_GAME_TIME + suffix, now, 0, kMaxTicks);
        IsGameClear = ReadBool(SaveKey::PREF_KEY_IS_GAME_CLEAR + suffix, false);
        // A met guest the master data no longer has gets no table here: the save writes only
        // the tables it holds, so the stored one stays as it is.
    } else {
        IsSaveInited = false;
        ReleasedFoodIds.clear();
        Guests = {};
        Money = 0;
        ResetSeat();
        ServedFoodsAvailableTime = 0.0f;
        GuestApperCountup = 0.0f;
        ServedFoodIds.clear();
        Time = engine::DeviceClock::NowTicks();
        IsGameClear = false;
        GameStartTime = engine::DeviceClock::NowTicks();
        PlayTimeSum = 0;
        if (json)
            for (const auto& [foodId, food] : json->Foods())
                if (food.release_conditions <= 0) ReleasedFoodIds.push_back(foodId);
    }
}

// Reads the stored records on demand and keeps them in no field. A list that cannot be decoded
// comes back empty, so the caller must not count on three entries.
std::vector<std::optional<Entity::GuestSeat>> SaveManager::GetSaveSeatGuests(int scenarioId) {
    return ReadCollection<SeatList>(SaveKey::PREF_KEY_SEAT_GUEST_SEATS +
                                    GetScenarioSuffix(scenarioId))
        .items;
}

// Read on demand like the seats; an unreadable list means no balloons.
std::vector<Entity::Balloon> SaveManager::GetSaveBalloons(int scenarioId) {
    return ReadCollection<BalloonList>(SaveKey::PREF_KEY_BALLOONS + GetScenarioSuffix(scenarioId))
        .items;
}

// Runs the normal loads on a separate SaveManager pointed at `store`, so this check and a real
// load judge values by the same rules.
std::vector<std::string> SaveManager::ReadProblems(
    engine::KvStore& store, const std::array<const Json::JsonManager*, 2>& masterData) {
    SaveManager probe;
    probe._store = &store;
    probe.LoadCommonData();
    for (int scenario = 0; scenario < 2; ++scenario) {
        // Skipping leaves the scenario unchecked, so an empty result says nothing about it.
        if (!masterData[size_t(scenario)]) continue;
        probe._masterData = masterData[size_t(scenario)];
        probe.LoadScenarioData(scenario);
        // The returned records are dropped; these two calls are made for the errors they note,
        // because LoadScenarioData does not read seats and balloons.
        probe.GetSaveSeatGuests(scenario);
        probe.GetSaveBalloons(scenario);
    }
    return probe._loadErrors;
}

// One -1 for each of the three seats, which meets the length LoadScenarioData demands.
void SaveManager::ResetSeat() { SeatGuestIds = {-1, -1, -1}; }

// Marks the save as started and stocks the pot with foods 1, 2 and 3 at 10800 seconds, the highest
// time a load accepts. It changes memory only; the state reaches the store with the next save.
void SaveManager::FirstLaunch() {
    IsSaveInited = true;
    IsFirstLaunched = true;
    ServedFoodsAvailableTime = 10800.0f;
    ServedFoodIds = {1, 2, 3};
}

}  // namespace Yorrel::SaveData
