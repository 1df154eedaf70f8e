#include <SDL_mixer.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/audio.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace engine {
namespace {

uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint64_t Le64(const unsigned char* p) { return Le32(p) | (uint64_t(Le32(p + 4)) << 32); }

std::vector<unsigned char> ReadRange(std::ifstream& in, std::streamoff from, size_t count) {
    std::vector<unsigned char> bytes(count);
    in.clear();
    in.seekg(from);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// Seconds of sound in a RIFF/WAVE file: data bytes over bytes per second. Chunks other
// than "fmt " and "data" (LIST, fact, ...) are skipped, odd sizes padded as RIFF wants.
// Negative when the header is not a readable WAVE header.
double WavDuration(std::ifstream& in, uint64_t fileSize) {
    auto head = ReadRange(in, 0, 12);
    if (head.size() < 12 || std::memcmp(head.data(), "RIFF", 4) != 0 ||
        std::memcmp(head.data() + 8, "WAVE", 4) != 0)
        return -1;
    uint64_t pos = 12;
    uint32_t byteRate = 0;
    while (pos + 8 <= fileSize) {
        auto chunk = ReadRange(in, static_cast<std::streamoff>(pos), 8);
        if (chunk.size() < 8) break;
        const uint32_t size = Le32(chunk.data() + 4);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            auto fmt = ReadRange(in, static_cast<std::streamoff>(pos + 8), 16);
            if (fmt.size() < 16) return -1;
            byteRate = Le32(fmt.data() + 8);
            if (byteRate == 0) {  // some writers leave it out; rebuild it from the rest
                const uint32_t rate = Le32(fmt.data() + 4);
                byteRate = rate * Le16(fmt.data() + 2) * (Le16(fmt.data() + 14) / 8u);
            }
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            if (byteRate == 0) return -1;
            // Streamed files write 0 or 0xFFFFFFFF here: trust the file's own length then.
            uint64_t bytes = size;
            const uint64_t rest = fileSize - (pos + 8);
            if (bytes == 0 || bytes > rest) bytes = rest;
            return static_cast<double>(bytes) / byteRate;
        }
        pos += 8 + uint64_t(size) + (size & 1u);
    }
    return -1;
}

// Seconds of sound in an Ogg Vorbis or Opus file: the last page's granule position over
// the sample rate of the first packet. Negative when the file is not one of those.
double OggDuration(std::ifstream& in, uint64_t fileSize) {
    auto first = ReadRange(in, 0, 512);
    if (first.size() < 28 || std::memcmp(first.data(), "OggS", 4) != 0) return -1;
    const size_t segments = first[26];
    const size_t packet = 27 + segments;
    if (first.size() < packet + 19) return -1;
    const unsigned char* p = first.data() + packet;
    double rate = 0;
    uint64_t skip = 0;
    if (p[0] == 1 && std::memcmp(p + 1, "vorbis", 6) == 0) {
        rate = Le32(p + 12);
    } else if (std::memcmp(p, "OpusHead", 8) == 0) {
        rate = 48000;  // Opus granules always count 48 kHz samples
        skip = Le16(p + 10);
    }
    if (rate <= 0) return -1;

    const uint64_t tailSize = fileSize < 65536 ? fileSize : 65536;
    auto tail = ReadRange(in, static_cast<std::streamoff>(fileSize - tailSize),
                          static_cast<size_t>(tailSize));
    for (size_t i = tail.size() >= 14 ? tail.size() - 14 : 0; i + 14 <= tail.size(); --i) {
        if (std::memcmp(tail.data() + i, "OggS", 4) == 0) {
            const uint64_t granule = Le64(tail.data() + i + 6);
            if (granule != ~uint64_t(0)) return granule > skip ? (granule - skip) / rate : 0.0;
        }
        if (i == 0) break;
    }
    return -1;
}

// When the mixer is open it can decode anything it plays; the length is then exact.
double MixerDuration(const std::string& file) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) == 0 || freq <= 0 || channels <= 0) return -1;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return -1;
    const double seconds = static_cast<double>(chunk->alen) /
                           (double(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    Mix_FreeChunk(chunk);
    return seconds;
}

}  // namespace

AudioClip::~AudioClip() {
    if (backendRelease && backendHandle) backendRelease(backendHandle);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    auto file = Resources::ResolveSound(resourcePath);
    if (!file) {
        Log::Info("sound not found: \"" + std::string(resourcePath) + "\"");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->_path = std::string(resourcePath);
    clip->_file = file->string();

    std::ifstream in(*file, std::ios::binary);
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    const uint64_t size = end > 0 ? static_cast<uint64_t>(end) : 0;
    double seconds = -1;
    if (in) seconds = file->extension() == ".wav" ? WavDuration(in, size) : OggDuration(in, size);
    if (seconds < 0) seconds = MixerDuration(clip->_file);
    if (seconds < 0) {
        Log::Error("sound length unreadable, taken as 0: " + clip->_file);
        seconds = 0;
    }
    clip->_duration = seconds;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Fake(std::string name, double duration) {
    auto clip = std::make_shared<AudioClip>();
    clip->_path = std::move(name);
    clip->_duration = duration < 0 ? 0 : duration;
    return clip;
}

}  // namespace engine
