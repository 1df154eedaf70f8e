#pragma once
// All player state: a common block (settings, playing scenario, first-launch and review
// flags) and the block of the playing scenario. Loaded from and written to the key-value
// store under the save keys. A stored value that cannot be read is reported by its key,
// replaced in memory by its default, and kept aside in the store before anything is
// written over it, so a bad value never costs the values around it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/singleton_service.hpp"
#include "engine/kv_store.hpp"
#include "engine/observable.hpp"
#include "engine/time.hpp"
#include "save/entity/system_menu.hpp"
#include "save/stored_collections.hpp"

namespace Yorrel::Json {
class JsonManager;
}

namespace Yorrel::SaveData {

class SaveManager : public SingletonService<SaveManager> {
public:
    static constexpr int SAVE_VERSION = 1;
    static constexpr int AUTO_SAVE_SPAN = 180;
    static constexpr const char* SCENARIO_SUFFIX = "_{0}";
    /// A corrupt stored value is copied under its key plus this before being replaced.
    static constexpr const char* CORRUPT_BACKUP_SUFFIX = engine::KvStore::kCorruptSuffix;
    /// Latest stored instant: the last 100-ns tick of year 9999.
    static constexpr int64_t kMaxTicks = engine::DeviceClock::kMaxTicks;
    /// Seconds of a full pot (the stall's ODEN_MAX).
    static constexpr float kFullPotSeconds = 10800.0f;

    // --- common block ---
    int PlayingScenarioId = 0;
    bool IsFirstLaunched = false;
    bool IsNotificationDialogShowed = false;
    Entity::SystemMenu SystemMenu;
    bool IsReview = true;
    int ReviewCount = 0;

    // --- scenario block ---
    bool IsSaveInited = false;
    std::vector<int> ReleasedFoodIds;
    /// Per character id: that character's complaints heard so far, by complaint id.
    StoredTable<GuchiTable> Guchies;
    GuestTable Guests;
    int Money = 0;
    std::vector<int> SeatGuestIds{-1, -1, -1};
    std::vector<int> ServedFoodIds;
    float ServedFoodsAvailableTime = 0.0f;
    float GuestApperCountup = 0.0f;
    int64_t GameStartTime = 0;
    int64_t PlayTimeSum = 0;
    int64_t Time = 0;
    bool IsGameClear = false;

    /// What makes the save run on its own, handed in by the layers that own these streams
    /// before the service wakes (it subscribes as it wakes; unset means never): seconds of
    /// the stall's real-time clock count towards the auto-save, and the app going inactive
    /// saves at once while a GameManager exists.
    engine::ReactiveProperty<float>* autoSaveClock = nullptr;
    engine::Subject<>* appInactive = nullptr;

    /// Sum of the served foods' sell prices, each entry counted once per occurrence.
    int ServedFoodsPrice() const;

    void Save(bool isGameManager);
    void SaveCommonData();
    void SaveScenarioData(bool isGameManager, int scenarioId);
    void SaveReview();
    void LoadCommonData();
    void LoadScenarioData(int scenarioId);
    void SaveBalloons(const std::vector<Entity::Balloon>& balloons, int scenarioId);
    std::vector<std::optional<Entity::GuestSeat>> GetSaveSeatGuests(int scenarioId);
    std::vector<Entity::Balloon> GetSaveBalloons(int scenarioId);
    void ResetSeat();
    void FirstLaunch();
    /// One step of the auto-save timer with seconds of main-scene real time.
    void AutoSave(float deltaTime);
    /// Around the publishing of a return's time away: an auto-save falling due in between
    /// runs at EndCatchUp, once the time away is applied. Saved earlier, the store would hold
    /// the new clock with the old state, and a crash would lose the whole time away.
    void BeginCatchUp();
    void EndCatchUp();
    std::string GetScenarioSuffix(int scenarioId) const;

    /// From now on nothing is written to the store (the master data the save is read
    /// against is unusable, so a save would write damage over the player's progress);
    /// `why` says so in words. For the rest of the process.
    void StopSaving(std::string why);
    /// Why saving was stopped, empty while saves go ahead.
    const std::string& SavingStopped() const { return _savingStopped; }

    /// Messages of the values that could not be read by the last loads (empty when all
    /// was well); each names its key.
    const std::vector<std::string>& LoadErrors() const { return _loadErrors; }
    float AutoSaveTime() const { return _autoSaveTime; }

    /// What the loads would report reading `store` (common block, then each scenario's block
    /// with its seats and balloons against masterData[scenario id]; a null entry skips that
    /// scenario), one line per bad value; empty when the game can start from it. Touches no
    /// game state; `store` gets the copies kept aside for bad values, so hand it a scratch one.
    static std::vector<std::string> ReadProblems(
        engine::KvStore& store, const std::array<const Json::JsonManager*, 2>& masterData);

protected:
    void OnCreateService() override;

private:
    void NoteBadValue(const std::string& key, const std::string& error);
    /// True when the block under this version key was saved (the key is there, readable or not).
    bool BlockSaved(const std::string& versionKey);
    bool ReadBool(const std::string& key, bool fallback);
    int ReadInt(const std::string& key);
    float ReadFloat(const std::string& key);
    /// A stored long within [low, high]; anything else is a bad value.
    int64_t ReadLong(const std::string& key, int64_t fallback, int64_t low, int64_t high);
    template <class C>
    C ReadCollection(const std::string& key);

    engine::KvStore& Store() const { return _store ? *_store : engine::KvStore::Shared(); }

    /// Set only on a probe of ReadProblems; the game's service reads the shared store and
    /// the master-data service.
    engine::KvStore* _store = nullptr;
    const Json::JsonManager* _masterData = nullptr;
    bool _isSaveing = false;
    std::string _savingStopped;
    bool _catchingUp = false;
    bool _saveAfterCatchUp = false;
    float _autoSaveTime = 0.0f;
    std::vector<std::string> _loadErrors;
};

}  // namespace Yorrel::SaveData

namespace Yorrel {
using SaveData::SaveManager;
}
