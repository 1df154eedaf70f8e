#pragma once
// Sound: clips loaded by resource path and channels that play them. One looping music
// channel and a set of effect channels is what the game uses; the engine does not care.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip {
public:
    ~AudioClip();
    const std::string& Path() const { return _path; }
    /// Length in seconds (from the file's header).
    double Duration() const { return _duration; }
    const std::string& FilePath() const { return _file; }
    void* backendHandle = nullptr;
    void (*backendRelease)(void*) = nullptr;

    /// The sound at a resource path (.wav or .ogg), or null (logged) when missing.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    /// A clip that exists only by name and length (tests).
    static std::shared_ptr<AudioClip> Fake(std::string name, double duration);

private:
    std::string _path, _file;
    double _duration = 0;
};

/// What a backend offers for sound. Channel ids come from CreateChannel.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int CreateChannel() = 0;
    virtual void Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    /// Called once per frame with the unscaled frame time (headless playback clock).
    virtual void Advance(float /*seconds*/) {}
};

/// A channel as components use it.
class AudioChannel {
public:
    AudioChannel();
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& c);
    void Stop();
    void Pause();
    void Resume();
    bool IsPlaying() const;
    void SetVolume(float v);
    int Id() const { return _id; }

private:
    int _id = -1;
};

}  // namespace engine
