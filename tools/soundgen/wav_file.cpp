/*
 * Converts between float channels held separately in memory and interleaved 16-bit PCM in a RIFF
 * file. WriteWav builds the whole file in a byte vector with the Put helpers and then moves it
 * into place on disk. ReadWav loads the whole file and walks its chunks with the Get helpers,
 * which rely on the caller for bounds checks. The format chunk has to come before the data chunk,
 * because the latter is decoded with the values of the former.
 */
#include "wav_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace soundgen {

namespace {

void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    // Low half first gives little-endian order whatever the host: 44100 (0xAC44) becomes 44 AC 00
    // 00.
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

uint32_t Get16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    return Get16(b, at) | (Get16(b, at + 2) << 16);
}
bool IsTag(const std::vector<uint8_t>& b, size_t at, const char* tag) {
    return at + 4 <= b.size() && std::equal(tag, tag + 4, b.begin() + at);
}

}  // namespace

bool WriteWav(const std::string& path, const Audio& audio, std::string& error) {
    const uint32_t channels = static_cast<uint32_t>(audio.channels.size());
    if (channels == 0 || audio.rate <= 0) {
        error = path + ": nothing to write (no channels or no sample rate)";
        return false;
    }
    const size_t frames = audio.Frames();
    const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 36 rather than the full 44 header
    // bytes: 3 stereo frames hold 12 data bytes and give 48 here.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, channels);
    Put32(b, static_cast<uint32_t>(audio.rate));
    Put32(b, static_cast<uint32_t>(audio.rate) * channels * 2);
    Put16(b, channels * 2);
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (size_t i = 0; i < frames; ++i) {
        for (const auto& ch : audio.channels) {
            // Clamping comes before the conversion because a larger value would not fit int16_t.
            // With the factor 32767, full scale maps to 32767 and -32767.
            float v = std::clamp(ch[i], -1.0f, 1.0f);
            auto s = static_cast<int16_t>(std::lround(v * 32767.0f));
            Put16(b, static_cast<uint16_t>(s));
        }
    }
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    if (ec) {
        error = path + ": cannot create folder: " + ec.message();
        return false;
    }
    // Write beside the target and rename, so an interrupted build never leaves half a file.
    std::string tmp = path + ".part";
    {
        // The enclosing block closes the stream, flushing its buffer, before the rename below.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        if (!out) {
            error = path + ": cannot write file";
            // Closed first because Windows refuses to delete a file that is still open.
            out.close();
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        error = path + ": cannot replace file: " + ec.message();
        return false;
    }
    return true;
}

bool ReadWav(const std::string& path, Audio& audio, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || !IsTag(b, 0, "RIFF") || !IsTag(b, 8, "WAVE")) {
        error = path + ": not a RIFF/WAVE file";
        return false;
    }
    uint32_t channels = 0, rate = 0, bits = 0, format = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        uint32_t size = Get32(b, at + 4);
        size_t body = at + 8;
        // The size comes from the file, so it is checked here before any read from the chunk body.
        if (body + size > b.size()) {
            error = path + ": chunk runs past the end of the file";
            return false;
        }
        if (IsTag(b, at, "fmt ") && size >= 16) {
            format = Get16(b, body);
            channels = Get16(b, body + 2);
            rate = Get32(b, body + 4);
            bits = Get16(b, body + 14);
        } else if (IsTag(b, at, "data")) {
            // These stay zero until a format chunk has been read, so a data chunk that comes first
            // is refused too. `audio` is changed only after this check, so a failed read leaves it
            // as it was.
            if (format != 1 || bits != 16 || channels == 0 || rate == 0) {
                error = path + ": only 16-bit PCM is read (format chunk missing or different)";
                return false;
            }
            // Rounds down, dropping an incomplete last frame: 10 bytes of stereo give 2 frames.
            size_t frames = size / (2 * channels);
            audio.rate = static_cast<int>(rate);
            audio.channels.assign(channels, Mono(frames));
            for (size_t i = 0; i < frames; ++i)
                for (uint32_t c = 0; c < channels; ++c) {
                    // Samples are interleaved: in stereo, frame 3 of channel 1 lies at byte (3 * 2
                    // + 1) * 2 = 14. The cast restores the sign, so 0xFFFF becomes -1.
                    auto s = static_cast<int16_t>(Get16(b, body + (i * channels + c) * 2));
                    audio.channels[c][i] = s / 32768.0f;
                }
            return true;
        }
        // Chunks are padded to an even length that the size field does not count: a body of 5
        // bytes is followed by one pad byte.
        at = body + size + (size & 1);
    }
    error = path + ": no data chunk";
    return false;
}

}  // namespace soundgen
