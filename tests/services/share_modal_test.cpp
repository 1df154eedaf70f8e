// The share modal: the capture is of the screen without the modal, the picture is fitted
// to its frame, sharing waits for the file, and saving copies it once.
#include "services/share_modal.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/ui_kit.hpp"
#include "engine/device.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"
#include "support/app_fixture.hpp"
#include "support/env_override.hpp"

using namespace Yorrel::SnsModal;
namespace fs = std::filesystem;

namespace {

TEST(ShareFitTest, APictureTakesTheFramesHeightAndKeepsItsShape) {
    struct Case {
        float frame;
        int w, h;
        engine::Vec2 size;
    } cases[] = {
        {800, 1080, 1920, {450, 800}},
        {800, 720, 1280, {450, 800}},
        {0, 1080, 1920, {0, 0}},  // a collapsed frame
        {800, 1080, 0, {0, 0}},   // an empty capture
    };
    for (const Case& c : cases) {
        // The height is the frame's and the width follows the picture: 800 * 1080 / 1920 = 450,
        // and 720 x 1280 has the same shape. A picture height of 0 must be caught before that
        // division and gives an empty size.
        const engine::Vec2 s = FitToHeight(c.frame, c.w, c.h);
        EXPECT_FLOAT_EQ(s.x, c.size.x) << c.frame << " " << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(s.y, c.size.y) << c.frame << " " << c.w << "x" << c.h;
    }
}

TEST(ShareFitTest, ResamplingBlendsNeighboursBilinearly) {
    Screenshot two{2, 1, {0, 0, 0, 255, 255, 255}};
    const Screenshot wide = ResampleBilinear(two, 4, 1);
    ASSERT_EQ(wide.rgb.size(), 12u);
    const std::vector<int> reds = {wide.rgb[0], wide.rgb[3], wide.rgb[6], wide.rgb[9]};
    // Pixels are sampled at their centres, which fall at -0.25, 0.25, 0.75 and 1.25 in the source.
    // The outer two are held to the edge pixels; the inner two mix them as 63.75 and 191.25,
    // rounded to 64 and 191.
    EXPECT_EQ(reds, (std::vector<int>{0, 64, 191, 255}));
    // A target without width gives an empty picture instead of an error.
    EXPECT_TRUE(ResampleBilinear(two, 0, 5).Empty());
}

// Opens the modal from inside a frame, as a click does.
class Opener : public engine::Component {
public:
    bool open = false;
    void Update() override {
        if (!open) return;
        // Cleared before the click so that the modal opens once and not again in each later frame.
        open = false;
        ShareTrigger().OnClickShare();
    }
};

class ShareModalTest : public testsupport::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The process id and test name give each run its own folder for both the cache and the
        // saved pictures.
        root = fs::temp_directory_path() /
               ("oden_share_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        cache.emplace("XDG_CACHE_HOME", (root / "cache").string());
        pictures.emplace("XDG_PICTURES_DIR", (root / "pictures").string());
        StartServices();
        // Programs to be started are recorded and reported as started, so no viewer opens on the
        // machine running the tests.
        engine::Device::SetSpawner([this](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
        // The spawner captures this fixture and is held statically, so it is removed before the
        // fixture goes away.
        engine::Device::SetSpawner(nullptr);
        AppTest::TearDown();
        cache.reset();
        pictures.reset();
        fs::remove_all(root);
    }
    // Finds the modal anew each time and gives null once it is closed. Controller and Button go
    // through it without a check, so they are for use while the modal is open.
    engine::Object* Modal() { return engine::World::Get().Find("SnsCanvas"); }
    SnsModalController& Controller() { return *Modal()->GetComponent<SnsModalController>(); }
    engine::Button& Button(const char* name) {
        return *Modal()->Find(name)->GetComponent<engine::Button>();
    }
    bool Drawn(const std::string& text) const {
        const auto& texts = backend->renderer.texts;
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    void OpenInAFrame() {
        engine::Object& o = engine::Object::Create("Opener");
        // The flag is acted on in Update, so the modal comes into being partway through the single
        // frame run below.
        o.AddComponent<Opener>().open = true;
        Frames(1);
    }

    fs::path root;
    std::optional<testsupport::EnvOverride> cache, pictures;
    std::vector<std::vector<std::string>> spawned;
};

TEST_F(ShareModalTest, TheCaptureIsOfTheScreenWithoutTheModal) {
    OpenInAFrame();
    ASSERT_NE(Modal(), nullptr);
    EXPECT_FALSE(Drawn(Yorrel::UiKit::SystemText("SHARE_SAVE_TEXT")))
        << "the frame it was created in shows no modal";
    // The first frame creates the modal but keeps it out of the drawing, because the picture is to
    // be taken of what lies under it. Until there is a file to hand over, sharing is disabled.
    EXPECT_FALSE(Button("ShareButton").interactable);
    ScreenshotManager* shooter = Modal()->GetComponent<ScreenshotManager>();
    EXPECT_TRUE(shooter->ShotPath().empty()) << "captured only once that frame is drawn";

    // The second frame takes the picture, writes the file, shows the modal and enables sharing.
    Frames(1);
    const std::string path = shooter->ShotPath();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::path(path).parent_path(), root / "cache" / "oden");
    EXPECT_TRUE(Drawn(Yorrel::UiKit::SystemText("SHARE_SAVE_TEXT")))
        << "shown once the picture is taken";
    EXPECT_TRUE(Button("ShareButton").interactable) << "share waits for the file";
    const engine::Object& image = Controller()._shotImage->GetObject();
    // The picture keeps the 9:16 shape of a portrait screen within a height of 800.
    EXPECT_FLOAT_EQ(image.size.x, 450);
    EXPECT_FLOAT_EQ(image.size.y, 800);
}

TEST_F(ShareModalTest, APortraitCaptureIsFittedAndResampledToTheFrame) {
    engine::Object& o = engine::Object::Create("Holder");
    engine::Object& imageObject = engine::Object::Create("Shot", &o);
    // The frame is deliberately too narrow: its height of 800 is kept, and its width of 300 is
    // replaced by the 450 that the picture's shape asks for.
    imageObject.size = {300, 800};
    auto& controller = o.AddComponent<SnsModalController>();
    controller._shotImage = engine::Ref<engine::Image>(&imageObject.AddComponent<engine::Image>());
    controller.SetScreenshot(Screenshot{1080, 1920, std::vector<uint8_t>(1080 * 1920 * 3, 90)});
    EXPECT_FLOAT_EQ(imageObject.size.x, 450);
    EXPECT_FLOAT_EQ(imageObject.size.y, 800);
    // The pixels themselves are reduced to the displayed size, not just stretched by the image
    // object.
    EXPECT_EQ(controller.Shown().width, 450);
    EXPECT_EQ(controller.Shown().height, 800);
    // All bytes of the source are 90, so blending neighbours must give 90 again wherever it is
    // sampled.
    EXPECT_EQ(controller.Shown().rgb[1000], 90);
}

TEST_F(ShareModalTest, ShareGivesTheClipboardTheMessageAndLinkAndOpensThePicture) {
    OpenInAFrame();
    Frames(1);
    const std::string path = Modal()->GetComponent<ScreenshotManager>()->ShotPath();
    // The handler is called directly and not through the button, so the second frame before it
    // matters: by then the picture's path is known.
    Modal()->GetComponent<SnsButtonManager>()->OnClickShareButton();
    EXPECT_EQ(backend->clipboard,
              Yorrel::UiKit::SystemText("SHARE_MESSAGE_TEXT") + "\n" + PostSNS::GetStoreURL());
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", path}));
    EXPECT_TRUE(Button("ShareButton").interactable) << "usable again after the call";
}

TEST_F(ShareModalTest, SaveCopiesOnceAndOnlyASucceededCopyCounts) {
    OpenInAFrame();
    Frames(1);
    SnsModalController& modal = Controller();
    // The pictures folder's place is taken by a file: the copy fails and may be tried again.
    fs::create_directories(root / "pictures");
    // A file named like the target folder keeps that folder from being created, which makes the
    // copy fail without changing permissions.
    std::ofstream(root / "pictures" / "oden") << "in the way";
    modal.OnClickSave();
    EXPECT_FALSE(modal.IsShotSaved());
    fs::remove(root / "pictures" / "oden");

    modal.OnClickSave();
    ASSERT_TRUE(modal.IsShotSaved());
    const fs::path saved = modal.SavedPath();
    EXPECT_EQ(saved.parent_path(), root / "pictures" / "oden");
    EXPECT_TRUE(fs::exists(saved));
    // The saved copy is deleted so that a second copy would show up as the file coming back. The
    // modal goes by its own saved state, not by whether the file still exists.
    fs::remove(saved);
    modal.OnClickSave();
    EXPECT_FALSE(fs::exists(saved)) << "a second tap copies nothing";
}

TEST_F(ShareModalTest, ClosingRemovesTheCachedPicture) {
    OpenInAFrame();
    Frames(1);
    // The path is read while the modal is open, since the component holding it is gone afterwards.
    const std::string path = Modal()->GetComponent<ScreenshotManager>()->ShotPath();
    ASSERT_TRUE(fs::exists(path));
    Controller().OnClickClose();
    // The modal is removed in the course of a frame, so one has to run before it and the cached
    // file can be expected to be gone.
    Frames(1);
    EXPECT_EQ(Modal(), nullptr);
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
