#pragma once
// Sound through SDL_mixer: every channel id is a mixer channel. Without a sound device
// the channels stay silent but keep time from Advance, as the headless device does, so
// "is this channel playing" means the same everywhere.
#include <memory>
#include <vector>

#include "engine/audio.hpp"

struct Mix_Chunk;

namespace engine {

class SdlAudio : public AudioDevice {
public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// Opens the sound device (starts SDL's audio subsystem). False, with one log line, when
    /// there is none; the device then works silently.
    bool Open();
    /// Stops everything, frees the loaded sounds and closes the device (channels stay valid
    /// and silent).
    void Close();
    /// True while no sound device is open.
    bool IsSilent() const { return !_open; }

    int CreateChannel() override;
    /// Plays the clip from its start, replacing what the channel played; loop repeats it
    /// until Stop. A clip without a file (AudioClip::Fake) plays silently for its length.
    void Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop) override;
    void Stop(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    /// False while paused.
    bool IsPlaying(int channel) const override;
    /// 0..1, kept across plays.
    void SetVolume(int channel, float volume) override;
    /// Unscaled frame time; the clock of channels that play silently.
    void Advance(float seconds) override;

private:
    struct ChunkHandle;
    struct Channel {
        std::shared_ptr<AudioClip> clip;  // kept while it plays: its chunk must outlive the mixing
        bool active = false;
        bool loop = false;
        bool paused = false;
        bool audible = false;  // handed to the mixer (else timed only)
        double elapsed = 0;
        float volume = 1;
    };

    static void ReleaseChunk(void* handle);
    Mix_Chunk* ChunkFor(AudioClip& clip);
    Channel* Find(int channel);
    const Channel* Find(int channel) const;

    std::vector<Channel> _channels;
    std::vector<ChunkHandle*> _chunks;
    bool _open = false;
    int _mixerChannels = 0;
};

}  // namespace engine
