/*
 * Decides whether a store image can be played from by writing it into a scratch store and checking
 * that, so the player's own store is not involved. Checks run from broad to narrow: the load's own
 * readers, the complaint tables, the language setting, then ids against the master data. The first
 * problem found is returned as one line. The order matters, because the id checks rely on the
 * earlier ones having refused collections that do not decode. BothScenarios owns the master data
 * that the check borrows through raw pointers.
 */
#include "save/save_check.hpp"

#include "data/json_manager.hpp"
#include "engine/kv_store.hpp"
#include "localize/language.hpp"
#include "localize/localize_manager.hpp"
#include "save/prefs_utility.hpp"
#include "save/save_key.hpp"
#include "save/save_manager.hpp"

namespace Yorrel::SaveData {
namespace {

std::string Unknown(const char* what, int id, const std::string& key) {
    return "key \"" + key + "\" names " + what + " " + std::to_string(id) +
           ", which the game's master data does not have";
}

template <class C>
C Read(const engine::KvStore& store, const std::string& key) {
    // An absent key and a failed decode both end as an empty collection, which has no ids to
    // refuse. Calling this before the decode checks would therefore let a damaged collection pass.
    auto v = PrefsUtility::LoadFrom<C>(store, key);
    return v ? std::move(v).value() : C{};
}

// Ids the stored collections of one scenario name, against that scenario's master data.
// The readers have passed by now, so every collection decodes.
std::string CheckIds(const engine::KvStore& store, int scenario, const Json::JsonManager& json) {
    const std::string suffix = "_" + std::to_string(scenario);
    auto isGuest = [&](int id) { return json.Characters().get(id) != nullptr; };
    for (const char* base :
         {SaveKey::PREF_KEY_RELEASE_FOOD_IDS, SaveKey::PREF_KEY_SERVED_FOOD_IDS}) {
        const std::string key = base + suffix;
        for (int id : Read<IntList>(store, key).items)
            if (!json.Foods().get(id)) return Unknown("food", id, key);
    }
    const std::string seatIds = SaveKey::PREF_KEY_SEAT_GUEST_IDS + suffix;
    // An id of -1 is accepted without a lookup; other ids must name a known guest.
    for (int id : Read<IntList>(store, seatIds).items)
        if (id != -1 && !isGuest(id)) return Unknown("guest", id, seatIds);
    const std::string guests = SaveKey::PREF_KEY_RELEASE_GUEST + suffix;
    for (const auto& [id, guest] : Read<GuestTable>(store, guests))
        if (!isGuest(id)) return Unknown("guest", id, guests);
    // A table of a guest the master data no longer has is never read; only known ones count.
    for (const auto& [characterId, character] : json.Characters()) {
        const std::string key = GuchiKey(characterId, suffix);
        // `said` is null for a guest without complaints in the master data. Such a guest passes
        // while its stored table is empty, and the first heard complaint in it is refused.
        const auto* said = json.Guchies().get(characterId);
        for (const auto& [guchiId, heard] : Read<GuchiTable>(store, key))
            if (!said || !said->get(guchiId)) return Unknown("complaint", guchiId, key);
    }
    const std::string seats = SaveKey::PREF_KEY_SEAT_GUEST_SEATS + suffix;
    // Null seats are skipped, since the stored list may hold them.
    for (const auto& seat : Read<SeatList>(store, seats).items)
        if (seat && seat->Id != -1 && !isGuest(seat->Id)) return Unknown("guest", seat->Id, seats);
    const std::string balloons = SaveKey::PREF_KEY_BALLOONS + suffix;
    for (const auto& b : Read<BalloonList>(store, balloons).items) {
        // Unlike seats, balloons have no exception for -1. The complaint must also belong to this
        // very guest, not just exist for another one.
        if (!isGuest(b.guestId)) return Unknown("guest", b.guestId, balloons);
        const auto* said = json.Guchies().get(b.guestId);
        if (!said || !said->get(b.guchiId)) return Unknown("complaint", b.guchiId, balloons);
    }
    return {};
}

// Every complaint table must decode, also one of a guest the master data no longer has,
// which no load reads: a later master data may name that guest again.
std::string CheckAllComplaintTables(const engine::KvStore& store) {
    const std::string prefix = SaveKey::PREF_KEY_RELEASE_GUCHI;
    for (const std::string& key : store.Keys()) {
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        // Looks for the first character after the prefix that is neither digit nor underscore. A
        // tail of "12_0" has none and is checked; "12_0.old" has one and is skipped.
        const size_t digits = key.find_first_not_of("0123456789_", prefix.size());
        if (digits != std::string::npos) continue;  // a copy kept aside, or not ours
        auto table = PrefsUtility::LoadFrom<GuchiTable>(store, key);
        if (!table) return table.error();
    }
    return {};
}

}  // namespace

// Constructor and destructor are defined here because the header just declares JsonManager, and
// unique_ptr needs the complete type to delete it.
BothScenarios::BothScenarios() = default;
BothScenarios::~BothScenarios() = default;

// Each scenario is stored as soon as it loads. If scenario 1 fails on a first call, Get returns a
// pointer for 0 and null for 1.
bool BothScenarios::Load(std::string& why) {
    for (int scenario = 0; scenario < 2; ++scenario) {
        auto json = std::make_unique<Json::JsonManager>();
        if (!json->LoadJson(scenario)) {
            why = "the master data of scenario " + std::to_string(scenario) +
                  " cannot be used: " + json->LoadError();
            return false;
        }
        _data[size_t(scenario)] = std::move(json);
    }
    return true;
}

// The pointers stay owned by this object: they end with it, and a repeated Load replaces what they
// point to.
std::array<const Json::JsonManager*, 2> BothScenarios::Get() const {
    return {_data[0].get(), _data[1].get()};
}

std::string CheckStoreImage(const StoreImage& image,
                            const std::array<const Json::JsonManager*, 2>& masterData) {
    // SQLite keeps a database of this name in memory, so the check leaves no file behind.
    engine::KvStore scratch(":memory:");
    image.CopyInto(scratch);
    const std::vector<std::string> problems = SaveManager::ReadProblems(scratch, masterData);
    if (!problems.empty()) return problems.front();

    if (std::string why = CheckAllComplaintTables(scratch); !why.empty()) return why;

    const char* language = Halvo::Localize::LocalizeManager::LANGUAGE_SETTING_KEY;
    // A missing setting is fine. The type is tested before GetInt, so a value stored as text or
    // float is refused rather than read as a number.
    if (scratch.HasKey(language) && (scratch.TypeOf(language) != engine::KvStore::Type::Int ||
                                     !Json::Entity::LanguageFromInt(scratch.GetInt(language))))
        return "key \"" + std::string(language) + "\" names no language (\"" +
               scratch.ValueText(language) + "\")";

    for (int scenario = 0; scenario < 2; ++scenario) {
        const Json::JsonManager* json = masterData[size_t(scenario)];
        const std::string version =
            SaveKey::PREF_KEY_SAVE_SCENARIO_VERSION + std::string("_") + std::to_string(scenario);
        // Without its version key a scenario is skipped and its ids are not looked up, as also
        // happens when its master data pointer is null.
        if (!json || !scratch.HasKey(version)) continue;
        if (std::string why = CheckIds(scratch, scenario, *json); !why.empty()) return why;
    }
    return {};
}

}  // namespace Yorrel::SaveData
