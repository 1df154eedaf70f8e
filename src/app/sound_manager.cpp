/*
 * Plays music and effects by enum index, through channels made in OnCreateService and clips filled
 * in by LoadClips. Until the clips are loaded, the range checks turn play calls into no-ops. The
 * save manager is looked up once, at creation, so it must exist before this service; without it
 * the player's switches are ignored.
 */
#include "app/sound_manager.hpp"

#include "engine/text_format.hpp"
#include "save/save_manager.hpp"

namespace Yorrel {

void SoundManager::OnCreateService() {
    _sourceBgm = std::make_unique<engine::AudioChannel>();
    _sourceBgm->loop = true;
    for (auto& ch : _sourceSes) ch = std::make_unique<engine::AudioChannel>();
    _save = SaveData::SaveManager::Instance();
}

void SoundManager::LoadClips() {
    ClipBgms.clear();
    ClipSes.clear();
    // A clip's position must equal its enum value, so each result is pushed unchecked; skipping
    // one would shift all later clips. Index 3 loads "bgm_03".
    for (int i = 0; i < static_cast<int>(BGM::Count); ++i)
        ClipBgms.push_back(engine::AudioClip::Load(engine::Format(BGM_RESOURCE, i)));
    for (int i = 0; i < static_cast<int>(SE::Count); ++i)
        ClipSes.push_back(engine::AudioClip::Load(engine::Format(SE_RESOURCE, i)));
}

void SoundManager::PlayBGM(BGM index) {
    // Consulted only when a play is requested; music already running is not stopped here.
    if (_save && _save->SystemMenu.isBgmDisabled) return;
    const int i = static_cast<int>(index);
    // The index may come from master data as a plain int. A value such as -1 or 6 is ignored and
    // the current music goes on.
    if (i < 0 || i >= static_cast<int>(ClipBgms.size())) return;
    _sourceBgm->clip = ClipBgms[static_cast<size_t>(i)];
    _sourceBgm->loop = true;
    _sourceBgm->Play();
}

void SoundManager::StopBGM() { _sourceBgm->Stop(); }
void SoundManager::PauseBGM() { _sourceBgm->Pause(); }
void SoundManager::RemuseBGM() { _sourceBgm->Resume(); }

void SoundManager::PlaySE(SE index) {
    if (_save && _save->SystemMenu.isSeDisabled) return;
    const int i = static_cast<int>(index);
    if (i < 0 || i >= static_cast<int>(SE::Count) || i >= static_cast<int>(ClipSes.size())) return;
    // Each effect has its own channel, so different effects can overlap, while repeating one
    // reuses its channel.
    auto& ch = _sourceSes[static_cast<size_t>(i)];
    ch->clip = ClipSes[static_cast<size_t>(i)];
    ch->loop = false;
    ch->Play();
}

engine::AudioChannel* SoundManager::GetSEAudioSource(SE index) {
    const int i = static_cast<int>(index);
    // Count itself is refused too, since it is one past the last channel.
    if (i < 0 || i >= static_cast<int>(SE::Count)) return nullptr;
    return _sourceSes[static_cast<size_t>(i)].get();
}

}  // namespace Yorrel
