#pragma once
// Sound: clips loaded by resource path and channels that play them. One looping music
// channel and a set of effect channels is what the game uses; the engine does not care.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// A sound by resource path, shared by the channels that play it.
class AudioClip {
public:
    /// Frees the backend's copy.
    ~AudioClip();
    /// The resource path (or the name of a fake clip).
    const std::string& Path() const { return _path; }
    /// Length in seconds (from the file's header).
    double Duration() const { return _duration; }
    /// The file found for the path ("" for a fake clip).
    const std::string& FilePath() const { return _file; }
    /// The backend's decoded copy, made on first play; backends only.
    void* backendHandle = nullptr;
    /// Frees backendHandle; set by the backend that made it.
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
    /// Channels and the clips they hold end with the device.
    virtual ~AudioDevice() = default;
    /// A new channel id (0, 1, ...); channels are never freed.
    virtual int CreateChannel() = 0;
    /// Plays clip on the channel from its start, replacing what it played; bad ids are ignored.
    virtual void Play(int channel, const std::shared_ptr<AudioClip>& clip, bool loop) = 0;
    /// Stops the channel.
    virtual void Stop(int channel) = 0;
    /// Holds the channel where it is.
    virtual void Pause(int channel) = 0;
    /// Goes on after Pause.
    virtual void Resume(int channel) = 0;
    /// True while it plays (false while paused).
    virtual bool IsPlaying(int channel) const = 0;
    /// 0..1; kept across plays.
    virtual void SetVolume(int channel, float volume) = 0;
    /// Called once per frame with the unscaled frame time (headless playback clock).
    virtual void Advance(float /*seconds*/) {}
};

/// A channel as components use it.
class AudioChannel {
public:
    /// A channel on the running Engine's device (silent, id -1, without an Engine).
    AudioChannel();
    /// What Play plays.
    std::shared_ptr<AudioClip> clip;
    /// Whether Play repeats the clip until Stop.
    bool loop = false;
    /// Plays `clip` from its start.
    void Play();
    /// Plays c once on this channel, replacing what it played.
    void PlayOneShot(const std::shared_ptr<AudioClip>& c);
    /// Stops the channel.
    void Stop();
    /// Holds the channel.
    void Pause();
    /// Goes on after Pause.
    void Resume();
    /// True while it plays.
    bool IsPlaying() const;
    /// 0..1.
    void SetVolume(float v);
    /// The device's id of this channel (-1 without an Engine).
    int Id() const { return _id; }

private:
    int _id = -1;
};

}  // namespace engine
