#pragma once
// Sharing a picture of the game: a button opens a modal that captures the screen as it was
// before the modal showed, keeps it as a PNG in the cache folder and shows it; "share" puts
// the message and the store link on the clipboard and opens the picture with the desktop's
// default program, "save" copies it once into the pictures folder.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace engine {
class Button;
class Image;
class Object;
}  // namespace engine

namespace Yorrel::SnsModal {

/// A picture of 24-bit RGB pixels, rows top to bottom.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    bool Empty() const { return width <= 0 || height <= 0; }
};

/// The size a picture of picW × picH takes in a frame `frameHeight` high, keeping its shape;
/// (0, 0) for an empty picture or frame.
engine::Vec2 FitToHeight(float frameHeight, int picW, int picH);
/// The picture resampled bilinearly to width × height (pixel centres aligned).
Screenshot ResampleBilinear(const Screenshot& shot, int width, int height);

class IScreenshotHandler {
public:
    virtual ~IScreenshotHandler() = default;
    virtual void OnScreenshotTaken(const Screenshot& screenshot) = 0;
    virtual void OnScreenshotSaved(const std::string& path) = 0;
};

/// Captures the frame drawn when the modal was created (it was still transparent), then
/// writes it to the cache folder; both steps are announced to the handlers on its object.
class ScreenshotManager : public engine::Component {
public:
    void Awake() override;
    void Update() override;
    void TakeScreenshot();
    void SaveScreenshot();
    /// A fresh file name in the cache folder with this extension.
    static std::string GetScreenshotFilename(const std::string& extension);
    const std::string& ShotPath() const { return _shotPath; }

private:
    std::vector<IScreenshotHandler*> Handlers();
    Screenshot _shot;
    std::string _shotPath;
    int64_t _createdFrame = -1;
    bool _taken = false;
};

/// The message and the store link, and the desktop's way of passing a picture on.
class PostSNS {
public:
    std::string AddText;
    /// System text key of the message.
    std::string _localizeMessageId = "SHARE_MESSAGE_TEXT";
    static constexpr const char* STORE_URL_ANDROID_KEY = "STORE_URL_ANDROID";
    static constexpr const char* STORE_URL_IOS_KEY = "STORE_URL_IOS";

    /// The message and the link go to the clipboard.
    void Share(const std::string& message, const std::string& url);
    /// As Share, and the picture is opened with the desktop's default program.
    void ShareWithImage(const std::string& message, const std::string& url,
                        const std::string& screenShotFileName);
    void ShareWithImageLocalize(const std::string& screenShotFileName);
    void ShareWithImageLocalizeAddText(const std::string& screenShotFileName);
    static std::string GetStoreURL();
};

class SnsModalController : public engine::Component, public IScreenshotHandler {
public:
    engine::Ref<engine::Image> _shotImage;

    void Update() override;
    void OnDestroy() override;
    void OnScreenshotTaken(const Screenshot& screenshot) override;
    void OnScreenshotSaved(const std::string& path) override;
    void ShowCanvas();
    void SetScreenshot(const Screenshot& shot);
    /// Copies the picture into the pictures folder's oden/ once; a failed copy may be tried
    /// again.
    void OnClickSave();
    void OnClickClose();

    bool IsShotSaved() const { return _isShotSaved; }
    const std::string& SavedPath() const { return _savedPath; }
    /// The picture as shown (after resampling).
    const Screenshot& Shown() const { return _shotTex; }

private:
    Screenshot _shotTex;
    std::string _shotPath;
    std::string _savedPath;
    bool _isShotSaved = false;
    bool _closing = false;
};

class SnsButtonManager : public engine::Component, public IScreenshotHandler {
public:
    engine::Ref<engine::Button> _shareButton;
    PostSNS _postSns;

    void Start() override;
    void OnScreenshotTaken(const Screenshot&) override {}
    void OnScreenshotSaved(const std::string& path) override;
    void ShowButtons();
    /// Changes the button only while it is active.
    void SetButtonInteractable(bool interactable, engine::Button* button);
    void SetButtonsInteractable(bool interactable);
    void OnClickShareButton();

private:
    std::string _screenshotPath;
};

/// Builds the modal over everything (transparent until the capture is done).
engine::Object& BuildSnsModal();

/// The share button's behaviour.
class ShareTrigger : public engine::Component {
public:
    void OnClickShare();
};

/// A round share button at `position` in `parent`, with its trigger.
engine::Object& AddShareButton(engine::Object& parent, engine::Vec2 position);

}  // namespace Yorrel::SnsModal
