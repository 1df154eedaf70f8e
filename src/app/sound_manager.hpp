#pragma once
// Music and effects: one looping music channel and one channel per effect kind, both
// silenced by the player's switches.
#include <array>
#include <memory>
#include <vector>

#include "data/singleton_service.hpp"
#include "engine/audio.hpp"

namespace Yorrel {

namespace SaveData {
class SaveManager;
}

class SoundManager : public SingletonService<SoundManager> {
public:
    enum class BGM : int {
        Main = 0,
        Back = 1,
        EndingNormal = 2,
        EndingGood = 3,
        EndingBad = 4,
        EndingOther = 5,
        Count = 6
    };
    enum class SE : int {
        Splash = 0,
        Select = 1,
        Back = 2,
        Error = 3,
        Page = 4,
        Balloon1 = 5,
        Balloon2 = 6,
        Coin = 7,
        NewGuest = 8,
        NewGuchi = 9,
        NewFood = 10,
        GuestLevelUp = 11,
        Fever = 12,
        Register = 13,
        Talk = 14,
        Welcom = 15,
        Count = 16
    };
    /// Where the clips are found: "Common/Sounds/BGM/bgm_NN" and "Common/Sounds/SE/se_NN".
    static constexpr const char* BGM_RESOURCE = "Common/Sounds/BGM/bgm_{0:D2}";
    static constexpr const char* SE_RESOURCE = "Common/Sounds/SE/se_{0:D2}";

    std::vector<std::shared_ptr<engine::AudioClip>> ClipBgms;
    std::vector<std::shared_ptr<engine::AudioClip>> ClipSes;

    void PlayBGM(BGM index);
    /// Music index as master data writes it.
    void PlayBGM(int index) { PlayBGM(static_cast<BGM>(index)); }
    void StopBGM();
    void PauseBGM();
    void RemuseBGM();
    void PlaySE(SE index);
    engine::AudioChannel* GetSEAudioSource(SE index);
    engine::AudioChannel& BgmChannel() { return *_sourceBgm; }

    /// Loads every clip from the resources (done by the services template).
    void LoadClips();

protected:
    void OnCreateService() override;

private:
    std::unique_ptr<engine::AudioChannel> _sourceBgm;
    std::array<std::unique_ptr<engine::AudioChannel>, static_cast<size_t>(SE::Count)> _sourceSes;
    SaveData::SaveManager* _save = nullptr;
};

}  // namespace Yorrel
