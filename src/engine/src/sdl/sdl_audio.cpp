/*
 * Plays clips through SDL_mixer, using each channel id directly as the mixer's channel number.
 * Play loads a clip's chunk on first use and attaches it to the clip as a backend handle, which is
 * freed by ReleaseChunk or by Close. A channel the mixer did not take is timed instead, from the
 * seconds passed to Advance. Channel records outlast Close, so a later Open can give them mixer
 * channels and volumes again.
 */
#include "sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/log.hpp"

namespace engine {

// Links a chunk with its clip and its device so that either side can end the tie: ReleaseChunk
// takes it off the owner's list, and Close clears the clip's pointers.
struct SdlAudio::ChunkHandle {
    Mix_Chunk* chunk;  // null when the file could not be decoded (not retried)
    SdlAudio* owner;
    AudioClip* clip;
};

SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open() {
    if (_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("no sound device, playing silently: ") + SDL_GetError());
        return false;
    }
    // Only logged, because WAV sounds can play without Ogg support.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Error(std::string("Ogg sounds unavailable: ") + Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Error(std::string("no sound device, playing silently: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    _open = true;
    _mixerChannels = 0;
    // Channels may have been created while the device was closed, so the mixer has to catch up
    // with them.
    if (!_channels.empty()) {
        _mixerChannels = Mix_AllocateChannels(static_cast<int>(_channels.size()));
        for (size_t i = 0; i < _channels.size(); ++i)
            Mix_Volume(static_cast<int>(i), static_cast<int>(_channels[i].volume * MIX_MAX_VOLUME));
    }
    return true;
}

void SdlAudio::Close() {
    if (!_open) return;
    // Halted first, so that nothing is still being mixed when the chunks are freed.
    Mix_HaltChannel(-1);
    for (Channel& c : _channels) {
        c.active = false;
        // If this ends a clip and its release hook runs, ReleaseChunk edits _chunks, so it has to
        // come before the loop over that list.
        c.clip.reset();
    }
    for (ChunkHandle* h : _chunks) {
        if (h->chunk) Mix_FreeChunk(h->chunk);
        // Cleared so that the clip holds no pointer to the deleted handle and ChunkFor loads it
        // anew after another Open.
        h->clip->backendHandle = nullptr;
        h->clip->backendRelease = nullptr;
        delete h;
    }
    _chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _open = false;
}

void SdlAudio::ReleaseChunk(void* handle) {
    auto* h = static_cast<ChunkHandle*>(handle);
    auto& list = h->owner->_chunks;
    list.erase(std::remove(list.begin(), list.end(), h), list.end());
    if (h->chunk) Mix_FreeChunk(h->chunk);  // halts any channel still playing it
    delete h;
}

Mix_Chunk* SdlAudio::ChunkFor(AudioClip& clip) {
    if (clip.backendHandle) {
        // A handle set by another backend or another SdlAudio is left alone; the null result makes
        // Play time the clip silently.
        if (clip.backendRelease != &SdlAudio::ReleaseChunk) return nullptr;
        auto* h = static_cast<ChunkHandle*>(clip.backendHandle);
        return h->owner == this ? h->chunk : nullptr;
    }
    if (clip.FilePath().empty()) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.FilePath().c_str());
    if (!chunk) Log::Error("sound unreadable: " + clip.FilePath() + " (" + Mix_GetError() + ")");
    auto* h = new ChunkHandle{chunk, this, &clip};
    _chunks.push_back(h);
    clip.backendHandle = h;
    clip.backendRelease = &SdlAudio::ReleaseChunk;
    return chunk;
}

SdlAudio::Channel* SdlAudio::Find(int channel) {
    if (channel < 0 || channel >= static_cast<int>(_channels.size())) return nullptr;
    return &_channels[static_cast<size_t>(channel)];
}

const SdlAudio::Channel* SdlAudio::Find(int channel) const {
    return const_cast<SdlAudio*>(this)->Find(channel);
}

int SdlAudio::CreateChannel() {
    _channels.emplace_back();
    const int id = static_cast<int>(_channels.size()) - 1;
    // Starting from none on an open device, the mixer gets 8 channels at the first id, 16 at the
    // ninth and 32 at the seventeenth.
    if (_open && _mixerChannels < static_cast<int>(_channels.size())) {
        // Grow in steps: reallocating the mixer's channels locks the audio thread.
        _mixerChannels = Mix_AllocateChannels(std::max({8, _mixerChannels * 2, id + 1}));
    }
    return id;
}

void SdlAudio::Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop) {
    Channel* c = Find(channel);
    if (!c) {
        Log::Error("SdlAudio::Play on unknown channel " + std::to_string(channel));
        return;
    }
    if (!clip) {
        Stop(channel);
        return;
    }
    bool audible = false;
    if (_open) {
        if (Mix_Chunk* chunk = ChunkFor(*clip)) {
            Mix_Volume(channel, static_cast<int>(c->volume * MIX_MAX_VOLUME));
            // A loop count of -1 repeats without end and 0 plays once; a failed start returns -1,
            // which leaves the channel timed only.
            audible = Mix_PlayChannel(channel, chunk, loop ? -1 : 0) == channel;
        } else {
            // Without this the channel's previous sound would go on under the new clip.
            Mix_HaltChannel(channel);
        }
    }
    // Assigned after the mixer switched chunks, so the old clip is no longer being mixed.
    c->clip = clip;
    c->active = true;
    c->loop = loop;
    c->paused = false;
    c->audible = audible;
    c->elapsed = 0;
}

void SdlAudio::Stop(int channel) {
    Channel* c = Find(channel);
    if (!c) return;
    // Halted before the clip is let go, since its chunk may be freed with it.
    if (_open) Mix_HaltChannel(channel);
    c->active = false;
    c->paused = false;
    c->clip.reset();
}

void SdlAudio::Pause(int channel) {
    Channel* c = Find(channel);
    if (!c || !c->active) return;
    if (_open) Mix_Pause(channel);
    c->paused = true;
}

void SdlAudio::Resume(int channel) {
    Channel* c = Find(channel);
    if (!c || !c->active) return;
    if (_open) Mix_Resume(channel);
    c->paused = false;
}

bool SdlAudio::IsPlaying(int channel) const {
    const Channel* c = Find(channel);
    if (!c || !c->active || c->paused) return false;
    if (c->audible) return _open && Mix_Playing(channel) != 0;
    // A timed loop plays until stopped; a single 2 second clip counts as playing while elapsed is
    // below 2.
    return c->loop || (c->clip && c->elapsed < c->clip->Duration());
}

void SdlAudio::SetVolume(int channel, float volume) {
    Channel* c = Find(channel);
    if (!c) return;
    // Stored even while the device is closed, since Open and Play pass it to the mixer later.
    c->volume = std::clamp(volume, 0.0f, 1.0f);
    if (_open) Mix_Volume(channel, static_cast<int>(c->volume * MIX_MAX_VOLUME));
}

void SdlAudio::Advance(float seconds) {
    // Audible channels are skipped because IsPlaying asks the mixer about them.
    for (Channel& c : _channels)
        if (c.active && !c.paused && !c.audible) c.elapsed += seconds;
}

}  // namespace engine
