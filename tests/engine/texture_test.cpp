/*
 * Writes small pictures into a scratch folder and checks what Texture and Sprite make of them:
 * size, pixel layout, sharing, failure and release. The fixture points the Resources roots at that
 * folder, so the names given to Load are relative to it and have no extension. Pixels are read
 * through TextureAccess::Surface. The roots, the cache and the log's quiet flag outlive a single
 * test, so they are put back.
 */
#include "engine/texture.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/log.hpp"
#include "engine/png.hpp"
#include "engine/resources.hpp"
#include "engine/scratch_dir.hpp"
#include "texture_access.hpp"

namespace engine {
namespace {

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        _savedRoots = Resources::Roots();
        Resources::SetRoots({_dir.Path()});
        // Tests reuse names such as "box", so a texture cached by an earlier test could be
        // returned in place of the new file.
        Texture::ClearCache();
        std::filesystem::create_directories(_dir.Path() / "Common/Textures");
    }
    void TearDown() override {
        Texture::ClearCache();
        Resources::SetRoots(_savedRoots);
    }

    // A w×h picture whose pixel (x, y) is (x*40, y*40, 7, 200).
    void WriteRgba(const std::string& name, int w, int h) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                // The cast keeps the low eight bits, so the formula holds for x and y up to 6
                // (240); at 7 the value would be 280 - 256 = 24.
                p[0] = static_cast<uint8_t>(x * 40);
                p[1] = static_cast<uint8_t>(y * 40);
                p[2] = 7;
                p[3] = 200;
            }
        ASSERT_TRUE(
            WritePng(_dir.File("Common/Textures/" + name + ".png"), w, h, px.data(), w * 4));
    }

    testing::ScratchDir _dir;
    std::vector<std::filesystem::path> _savedRoots;
};

// Steps down by pitch, not by width * 4, because SDL may pad rows. The 4 bytes per pixel fit a
// 32-bit format only, and the surface must not be null.
const uint8_t* PixelAt(const Texture& t, int x, int y) {
    SDL_Surface* s = engine::detail::TextureAccess::Surface(t);
    return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

TEST_F(TextureTest, LoadsAPictureAtItsSizeAsRgba) {
    WriteRgba("box", 5, 3);
    auto t = Texture::Load("Common/Textures/box");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width(), 5);
    EXPECT_EQ(t->Height(), 3);
    EXPECT_EQ(t->Path(), "Common/Textures/box");
    ASSERT_NE(engine::detail::TextureAccess::Surface(*t), nullptr);
    // RGBA32 is the format whose bytes lie in memory as R, G, B, A on either byte order, which is
    // why p[0] can be read as red.
    EXPECT_EQ(engine::detail::TextureAccess::Surface(*t)->format->format,
              static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    const uint8_t* p = PixelAt(*t, 4, 2);
    EXPECT_EQ(p[0], 160);
    EXPECT_EQ(p[1], 80);
    EXPECT_EQ(p[2], 7);
    EXPECT_EQ(p[3], 200);
}

TEST_F(TextureTest, ConvertsPicturesWithoutAlphaToRgba) {
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(rgb, nullptr);
    SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 10, 20, 30));
    ASSERT_EQ(IMG_SavePNG(rgb, _dir.File("Common/Textures/plain.png").c_str()), 0);
    SDL_FreeSurface(rgb);

    auto t = Texture::Load("Common/Textures/plain");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(engine::detail::TextureAccess::Surface(*t)->format->format,
              static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    // The source has no alpha channel, so the conversion has to fill in 255, fully opaque.
    const uint8_t* p = PixelAt(*t, 1, 1);
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{10, 20, 30, 255}));
}

TEST_F(TextureTest, MissingOrUnsafeOrBrokenPicturesGiveNull) {
    testing::ScratchDir::Write(_dir.File("Common/Textures/broken.png"), "not a png at all");
    // Only EXPECT stands between the two SetQuiet calls: a failing ASSERT would return at once and
    // leave the log quiet for later tests.
    Log::SetQuiet(true);
    for (const char* path : {"Common/Textures/nothing", "../outside", "Common/Textures/broken"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Texture::Load(path), nullptr);
        EXPECT_EQ(Sprite::Load(path), nullptr);
    }
    Log::SetQuiet(false);
}

// Pictures are decoded on first use, so a headless run reads only their headers: a file
// cut after its header still has its size, and its first use finds no pixels.
TEST_F(TextureTest, APictureCutAfterItsHeaderHasItsSizeButNoPixels) {
    WriteRgba("cut", 6, 4);
    // The PNG signature takes 8 bytes and the header chunk 25, so 40 bytes keep the size readable
    // and end 7 bytes into the next chunk, before any complete pixel data.
    std::filesystem::resize_file(_dir.File("Common/Textures/cut.png"), 40);
    auto t = Texture::Load("Common/Textures/cut");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width(), 6);
    EXPECT_EQ(t->Height(), 4);
    Log::SetQuiet(true);
    EXPECT_EQ(engine::detail::TextureAccess::Surface(*t), nullptr);
    EXPECT_EQ(engine::detail::TextureAccess::Surface(*t), nullptr) << "and is not tried again";
    Log::SetQuiet(false);
}

TEST_F(TextureTest, CacheSharesOneTexturePerPathUntilCleared) {
    WriteRgba("box", 2, 2);
    auto first = Texture::Load("Common/Textures/box");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Texture::Load("Common/Textures/box"), first);
    EXPECT_EQ(Sprite::Load("Common/Textures/box")->texture, first);

    // The old texture is still held by first, so its address can't be reused and the inequality
    // below proves a new object.
    Texture::ClearCache();
    auto again = Texture::Load("Common/Textures/box");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
}

TEST_F(TextureTest, SpriteCoversTheWholePicture) {
    WriteRgba("wide", 6, 2);
    auto s = Sprite::Load("Common/Textures/wide");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rect.x, 0);
    EXPECT_EQ(s->rect.y, 0);
    EXPECT_EQ(s->Width(), 6);
    EXPECT_EQ(s->Height(), 2);
    EXPECT_EQ(s->pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(Sprite::FromTexture(s->texture, {0, 1})->pivot, (Vec2{0, 1}));
    EXPECT_EQ(Sprite::FromTexture(nullptr), nullptr);
}

TEST_F(TextureTest, FromPixelsCopiesRowsAndRefusesBadSizes) {
    // Pixel (1, 1) starts at byte (1 * 2 + 1) * 4 = 12, whose value is 13; the alpha of (0, 1) is
    // byte 8 + 3 = 11, whose value is 12.
    const uint8_t px[2 * 2 * 4] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    auto t = Texture::FromPixels(2, 2, px, "capture");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Path(), "capture");
    EXPECT_EQ(PixelAt(*t, 1, 1)[0], 13);  // rows land at the surface's own pitch
    EXPECT_EQ(PixelAt(*t, 0, 1)[3], 12);

    Log::SetQuiet(true);
    EXPECT_EQ(Texture::FromPixels(0, 2, px), nullptr);
    EXPECT_EQ(Texture::FromPixels(2, 2, nullptr), nullptr);
    Log::SetQuiet(false);
}

int releases = 0;
void* released = nullptr;
void CountRelease(void* h) {
    ++releases;
    released = h;
}

TEST_F(TextureTest, DestructionReleasesTheBackendCopyOnce) {
    const uint8_t px[4] = {0, 0, 0, 255};
    auto t = Texture::FromPixels(1, 1, px);
    int token = 0;
    t->backendHandle = &token;
    t->backendRelease = &CountRelease;
    releases = 0;
    // The count is read straight after this, so t has to be the last owner: nothing else, such as
    // the cache, may keep a texture made from pixels.
    t.reset();
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(released, &token);
}

}  // namespace
}  // namespace engine
