/*
 * Builds small WAV and Ogg files in memory, writes them into a scratch resource root and checks
 * what AudioClip and SdlAudio make of them. The byte helpers feed Wav, Vorbis and Opus, and the
 * fixture stores their strings under Sound/, where a clip is then loaded by its path without
 * extension. The device tests choose SDL's audio driver through the environment before Open, then
 * let sound run in real time or push the clock by hand with Advance. The resource roots are
 * process-wide, so the fixture swaps them in and puts the old ones back.
 */
#include "sdl/sdl_audio.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/scratch_dir.hpp"
#include "support/env_override.hpp"

namespace engine {
namespace {

// Low byte first, the order of RIFF and Ogg header fields, whatever the host's own byte order:
// 0x1234 is stored as 34 12.
void Put16(std::string& s, uint16_t v) {
    s += char(v & 0xFF);
    s += char(v >> 8);
}
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
}
void Put64(std::string& s, uint64_t v) {
    for (int i = 0; i < 8; ++i) s += char((v >> (8 * i)) & 0xFF);
}

// The defaults make 4000 frames at 8000 Hz, so Wav({}) lasts 0.5 s. Tests fill this by position,
// so the order of the fields matters.
struct WavShape {
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    uint32_t frames = 4000;
    bool oddChunkFirst = false;  // a LIST chunk of odd size (padded) before the format
    bool streamedSize = false;   // data size left as 0xFFFFFFFF by a streaming writer
};

std::string Wav(const WavShape& w) {
    // Bytes for one frame over all channels: one 16-bit channel and two 8-bit channels both give
    // 2.
    const uint16_t block = static_cast<uint16_t>(w.channels * w.bits / 8);
    const uint32_t dataBytes = w.frames * block;
    std::string body = "WAVE";
    if (w.oddChunkFirst) {
        body += "LIST";
        // The size field leaves out the pad byte, so a reader that skips just 5 bytes lands on the
        // pad and misses the format chunk.
        Put32(body, 5);
        body += std::string("INFOx") + '\0';  // five bytes and the pad byte
    }
    body += "fmt ";
    Put32(body, 16);
    Put16(body, 1);
    Put16(body, w.channels);
    Put32(body, w.rate);
    Put32(body, w.rate * block);
    Put16(body, block);
    Put16(body, w.bits);
    body += "data";
    // The samples are written in full either way; with the size unknown, a reader has to count the
    // bytes up to the end of the file.
    Put32(body, w.streamedSize ? 0xFFFFFFFFu : dataBytes);
    // Silence differs by depth: 8-bit WAV samples are unsigned with their middle at 0x80, 16-bit
    // ones are signed around 0.
    body += std::string(dataBytes, w.bits == 8 ? char(0x80) : '\0');
    std::string file = "RIFF";
    Put32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

// One page with one packet and a single length byte, so a packet must stay under 255 bytes; the
// longest passed here is 100. Type 2 marks the first page of a stream and 4 the last.
std::string OggPage(uint8_t type, uint64_t granule, uint32_t seq, const std::string& packet) {
    std::string p = "OggS";
    p += '\0';
    p += char(type);
    Put64(p, granule);
    Put32(p, 0x1234);  // stream serial
    Put32(p, seq);
    Put32(p, 0);  // checksum: not checked by the length reader
    p += char(1);
    p += char(packet.size());
    return p + packet;
}

// The length is the last granule over the rate, 66150 / 44100 = 1.5 s. The middle page stands at
// half a second, so a reader that stops there gets 0.5.
std::string Vorbis(uint32_t rate, uint64_t lastGranule) {
    std::string ident = "\x01vorbis";
    Put32(ident, 0);
    ident += char(2);
    Put32(ident, rate);
    ident += std::string(16, '\0');
    return OggPage(2, 0, 0, ident) + OggPage(0, rate / 2, 1, std::string(100, 'a')) +
           OggPage(4, lastGranule, 2, std::string(80, 'b'));
}

std::string Opus(uint16_t preSkip, uint64_t lastGranule) {
    std::string head = "OpusHead";
    head += char(1);
    head += char(2);
    Put16(head, preSkip);
    Put32(head, 44100);
    head += std::string(3, '\0');
    return OggPage(2, 0, 0, head) + OggPage(4, lastGranule, 1, std::string(60, 'c'));
}

using testsupport::EnvOverride;

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        _savedRoots = Resources::Roots();
        Resources::SetRoots({_dir.Path()});
        std::filesystem::create_directories(_dir.Path() / "Sound");
    }
    void TearDown() override { Resources::SetRoots(_savedRoots); }
    void Write(const std::string& name, const std::string& bytes) {
        testing::ScratchDir::Write(_dir.File("Sound/" + name), bytes);
    }

    // TearDown runs before the members are destroyed, so the roots no longer name this directory
    // when it goes.
    testing::ScratchDir _dir;
    std::vector<std::filesystem::path> _savedRoots;
};

TEST_F(SdlAudioTest, ClipLengthComesFromTheFileHeader) {
    struct Case {
        const char* name;
        std::string file, bytes;
        double seconds;
    };
    const Case cases[] = {
        {"16-bit mono wav", "a.wav", Wav({}), 0.5},
        {"8-bit stereo wav after an odd chunk", "b.wav", Wav({2, 22050, 8, 22050, true, false}),
         1.0},
        {"streamed wav measured by its length", "c.wav", Wav({1, 8000, 16, 2000, false, true}),
         0.25},
        {"ogg vorbis", "d.ogg", Vorbis(44100, 66150), 1.5},
        {"ogg opus less its pre-skip", "e.ogg", Opus(312, 48000 + 312), 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.file, c.bytes);
        // Load gets no extension and has to find the file itself. Each case has its own stem, so
        // it cannot pick up the file of another.
        const std::string path = "Sound/" + std::filesystem::path(c.file).stem().string();
        auto clip = AudioClip::Load(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->Duration(), c.seconds, 1e-6);
        EXPECT_EQ(clip->Path(), path);
        EXPECT_EQ(clip->FilePath(), _dir.File("Sound/" + c.file));
    }
}

TEST_F(SdlAudioTest, UnreadableOrMissingClips) {
    // The RIFF and WAVE marks are in place, but no whole chunk follows from which a length could
    // be read.
    Write("noise.wav", "RIFF....WAVEjunk");
    Log::SetQuiet(true);
    auto noise = AudioClip::Load("Sound/noise");
    ASSERT_NE(noise, nullptr);  // the file exists; only its length is unknown
    EXPECT_EQ(noise->Duration(), 0);
    EXPECT_EQ(AudioClip::Load("Sound/none"), nullptr);
    EXPECT_EQ(AudioClip::Load("../Sound/a"), nullptr);
    Log::SetQuiet(false);

    auto fake = AudioClip::Fake("Sound/se", 0.75);
    EXPECT_EQ(fake->Path(), "Sound/se");
    EXPECT_TRUE(fake->FilePath().empty());
    EXPECT_EQ(fake->Duration(), 0.75);
}

TEST_F(SdlAudioTest, DummyDeviceFollowsTheMixer) {
    // Set before Open, when SDL picks its driver, and declared before audio, so it is undone after
    // audio is destroyed.
    EnvOverride driver("SDL_AUDIODRIVER", "dummy");
    Write("short.wav", Wav({1, 8000, 16, 400}));  // 50 ms
    auto clip = AudioClip::Load("Sound/short");
    ASSERT_NE(clip, nullptr);

    SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    EXPECT_FALSE(audio.IsSilent());
    const int music = audio.CreateChannel();
    const int se = audio.CreateChannel();
    EXPECT_NE(music, se);

    audio.Play(music, clip, true);
    audio.Play(se, clip, false);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPlaying(se));
    // A paused channel reports that it is not playing, though Resume carries on with it.
    audio.Pause(music);
    EXPECT_FALSE(audio.IsPlaying(music));
    audio.Resume(music);
    EXPECT_TRUE(audio.IsPlaying(music));

    // The dummy driver consumes sound in real time: the one-shot ends, the loop goes on.
    for (int i = 0; i < 300 && audio.IsPlaying(se); ++i) SDL_Delay(10);
    // The wait gives up after 300 rounds of 10 ms, about 3 s for a 50 ms clip, so a stuck channel
    // fails here and does not hang the test.
    EXPECT_FALSE(audio.IsPlaying(se));
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));

    // A clip with no file plays silently for its length, on the frame clock.
    audio.Play(se, AudioClip::Fake("Sound/none", 0.5), false);
    // 0.3 s of 0.5 leaves the clip playing; the second step makes 0.6 and ends it.
    audio.Advance(0.3f);
    EXPECT_TRUE(audio.IsPlaying(se));
    audio.Advance(0.3f);
    EXPECT_FALSE(audio.IsPlaying(se));

    audio.Close();
    EXPECT_EQ(clip->backendHandle, nullptr);  // the chunk went with the device
    EXPECT_FALSE(audio.IsPlaying(music));
}

TEST_F(SdlAudioTest, WithoutADeviceChannelsKeepTimeSilently) {
    // A driver name SDL does not know makes Open fail even on a machine with a sound card.
    EnvOverride driver("SDL_AUDIODRIVER", "no-such-driver");
    Write("half.wav", Wav({}));  // 0.5 s
    auto clip = AudioClip::Load("Sound/half");
    ASSERT_NE(clip, nullptr);

    SdlAudio audio;
    Log::SetQuiet(true);
    EXPECT_FALSE(audio.Open());
    Log::SetQuiet(false);
    EXPECT_TRUE(audio.IsSilent());
    const int once = audio.CreateChannel();
    const int loop = audio.CreateChannel();
    audio.Play(once, clip, false);
    audio.Play(loop, clip, true);

    // The 0.5 s clip hears 0.3 s, sits out 0.3 s paused, then gets 0.3 s more and ends at 0.6. If
    // the pause counted, it would be over before Resume.
    audio.Advance(0.3f);
    EXPECT_TRUE(audio.IsPlaying(once));
    audio.Pause(once);
    audio.Advance(0.3f);  // paused time does not count
    EXPECT_FALSE(audio.IsPlaying(once));
    audio.Resume(once);
    EXPECT_TRUE(audio.IsPlaying(once));
    audio.Advance(0.3f);
    EXPECT_FALSE(audio.IsPlaying(once));
    // The loop has gone through 0.9 s by now, well past the clip's 0.5.
    EXPECT_TRUE(audio.IsPlaying(loop));

    audio.Play(once, clip, false);  // playing again starts from the beginning
    EXPECT_TRUE(audio.IsPlaying(once));
    audio.Stop(loop);
    EXPECT_FALSE(audio.IsPlaying(loop));

    Log::SetQuiet(true);
    audio.Play(99, clip, false);  // unknown channel: logged, nothing else
    Log::SetQuiet(false);
    EXPECT_FALSE(audio.IsPlaying(99));
}

TEST_F(SdlAudioTest, ClipsCanDieWhileTheDeviceIsOpen) {
    EnvOverride driver("SDL_AUDIODRIVER", "dummy");
    Write("a.wav", Wav({}));
    SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    const int ch = audio.CreateChannel();
    {
        // The block's end drops the test's own reference, so what follows relies on the channel's
        // hold on the clip.
        auto clip = AudioClip::Load("Sound/a");
        audio.Play(ch, clip, true);
        EXPECT_NE(clip->backendHandle, nullptr);
    }
    EXPECT_TRUE(audio.IsPlaying(ch));  // the channel keeps its clip alive while it plays
    // The channel is still looping the first clip at this point, so its sound has to stop before
    // its chunk is freed.
    audio.Play(ch, AudioClip::Load("Sound/a"), false);  // the first clip goes now, chunk and all
    audio.Stop(ch);
    audio.Close();
}

}  // namespace
}  // namespace engine
