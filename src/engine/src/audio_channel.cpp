/*
 * Forwards playback calls to the engine's audio backend under an id taken at construction. Built
 * without an Engine, the id stays -1 and every call does nothing; with a valid id, the Engine must
 * still exist.
 */
#include "engine/audio.hpp"
#include "engine/engine.hpp"

namespace engine {

AudioChannel::AudioChannel() : _id(Engine::Exists() ? Engine::Get().Audio().CreateChannel() : -1) {}

void AudioChannel::Play() {
    if (_id >= 0) Engine::Get().Audio().Play(_id, clip, loop);
}

// Plays on the same id as Play, unlooped, leaving the clip member as it was.
void AudioChannel::PlayOneShot(const std::shared_ptr<AudioClip>& c) {
    if (_id >= 0) Engine::Get().Audio().Play(_id, c, false);
}

void AudioChannel::Stop() {
    if (_id >= 0) Engine::Get().Audio().Stop(_id);
}

void AudioChannel::Pause() {
    if (_id >= 0) Engine::Get().Audio().Pause(_id);
}

void AudioChannel::Resume() {
    if (_id >= 0) Engine::Get().Audio().Resume(_id);
}

bool AudioChannel::IsPlaying() const { return _id >= 0 && Engine::Get().Audio().IsPlaying(_id); }

void AudioChannel::SetVolume(float v) {
    if (_id >= 0) Engine::Get().Audio().SetVolume(_id, v);
}

}  // namespace engine
