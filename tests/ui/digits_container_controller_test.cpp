/*
 * Checks how a number becomes a row of child objects, one for each digit. The fixture gives the
 * container ten pictures, and Shown turns the row back into digit values by looking up each
 * picture. The tests cover layout, rebuilding, a refused number and a missing picture.
 */
#include "ui/digits_container_controller.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/texture.hpp"
#include "engine/ui/graphic.hpp"
#include "support/headless_engine.hpp"

using namespace engine;
using Yorrel::UI::DigitsContainerController;

namespace {

class DigitsTest : public testsupport::HeadlessEngineTest {
protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        Object& o = Object::Create("Money");
        // Positions count from the container's centre, so a width of 300 puts the right edge at
        // 150.
        o.size = {300, 60};
        digits = &o.AddComponent<DigitsContainerController>();
        const unsigned char px[4] = {255, 255, 255, 255};
        for (int i = 0; i < 10; ++i) {
            // The pictures have equal pixels but are separate objects, and Shown tells them apart
            // by pointer alone.
            sprites[static_cast<size_t>(i)] =
                Sprite::FromTexture(Texture::FromPixels(1, 1, px, "digit"));
            digits->numberSprites[static_cast<size_t>(i)] = sprites[static_cast<size_t>(i)];
        }
    }
    /// The digit values shown, read back from the pictures, left to right.
    std::vector<int> Shown() const {
        // A digit without an Image, or with an unknown picture, adds nothing, so the result can be
        // shorter than the row.
        std::vector<int> out;
        for (Object* d : digits->Digits()) {
            auto* img = d->GetComponent<Image>();
            for (int i = 0; i < 10; ++i)
                if (img && img->sprite == sprites[static_cast<size_t>(i)]) out.push_back(i);
        }
        return out;
    }
    DigitsContainerController* digits = nullptr;
    std::array<std::shared_ptr<Sprite>, 10> sprites;
};

TEST_F(DigitsTest, ShowsEachDigitLeftToRightAndRebuildsOnlyOnChange) {
    ASSERT_TRUE(digits->SetNumber(0));
    EXPECT_EQ(Shown(), std::vector<int>({0}));

    ASSERT_TRUE(digits->SetNumber(120));
    EXPECT_EQ(Shown(), std::vector<int>({1, 2, 0}));
    // Kept for the last check, which compares object pointers: a rebuilt row would show the same
    // digits with other objects.
    auto row = digits->Digits();
    ASSERT_EQ(row.size(), 3u);
    EXPECT_LT(row[0]->position.x, row[1]->position.x);
    EXPECT_LT(row[1]->position.x, row[2]->position.x);
    // Right-aligned by default: the last digit ends at the container's right edge.
    EXPECT_FLOAT_EQ(row[2]->position.x + row[2]->size.x / 2, 150.0f);

    Frames(1);
    EXPECT_EQ(digits->GetObject().ChildCount(), 3)
        << "the old row is removed at the end of the frame";

    EXPECT_TRUE(digits->SetNumber(120));
    EXPECT_EQ(digits->Digits(), row) << "the same number rebuilds nothing";
}

TEST_F(DigitsTest, NegativeNumberIsRefusedAndKeepsTheDisplay) {
    ASSERT_TRUE(digits->SetNumber(45));
    // The error is expected, so it is kept off the output, yet LastError still records it. Quiet
    // mode is switched off again so that later errors are shown.
    Log::SetQuiet(true);
    EXPECT_FALSE(digits->SetNumber(-1));
    Log::SetQuiet(false);
    EXPECT_NE(Log::LastError().find("Number must be positive."), std::string::npos);
    EXPECT_EQ(digits->CurrentNumber(), 45);
    EXPECT_EQ(Shown(), std::vector<int>({4, 5}));
}

TEST_F(DigitsTest, MissingDigitPictureFallsBackToText) {
    // Cleared before SetNumber, because the row is built during that call.
    digits->numberSprites[7] = nullptr;
    ASSERT_TRUE(digits->SetNumber(77));
    for (Object* d : digits->Digits()) {
        ASSERT_NE(d->GetComponent<Text>(), nullptr);
        EXPECT_EQ(d->GetComponent<Text>()->text, "7");
    }
}

}  // namespace
