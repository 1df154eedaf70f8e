/*
 * Shows a dialog with a picture of the screen behind it, to be saved or shared. BuildSnsModal
 * creates the canvas fully transparent; ScreenshotManager captures on a later frame and tells the
 * handlers on the same object twice. The taken picture makes the canvas visible, and the path of
 * the written PNG then fills the image and enables sharing. The capture must come before the
 * canvas is shown, or the dialog would be in its own picture. When capture or writing fails, the
 * dialog still appears, but without a path to save or share.
 */
#include "services/share_modal.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>

#include "app/sound_manager.hpp"
#include "app/ui_kit.hpp"
#include "app/utility.hpp"
#include "data/json_manager.hpp"
#include "data/links.hpp"
#include "engine/bound.hpp"
#include "engine/device.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/png.hpp"
#include "engine/texture.hpp"
#include "engine/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/world.hpp"

namespace Yorrel::SnsModal {
using namespace engine;
namespace fs = std::filesystem;

namespace {
constexpr Vec2 kCanvas{720, 1280};
constexpr float kShotHeight = 800;
constexpr int kSortingOrder = 200;  // above the ending scene and the stall's popups

// Silent when no sound manager exists.
void PlaySe(SoundManager::SE se) {
    if (SoundManager::IsInstance())
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(se);
}
}  // namespace

// Scales to the given height and keeps the proportions: a 720 by 1280 picture at height 800
// becomes 450 by 800. The negated comparison also catches a NaN height.
Vec2 FitToHeight(float frameHeight, int picW, int picH) {
    // An empty capture or a collapsed frame shows nothing rather than dividing by zero.
    if (picW <= 0 || picH <= 0 || !(frameHeight > 0)) return {0, 0};
    return {frameHeight / static_cast<float>(picH) * static_cast<float>(picW), frameHeight};
}

// Each target pixel's centre is mapped back into the source and the four pixels around that point
// are blended by distance. Shrinking a width of 4 to 2 gives sx = 2, so x = 0 lands at 0.5,
// halfway between source pixels 0 and 1, and x = 1 at 2.5, between 2 and 3. An empty picture or a
// target size that is not positive gives an empty result.
Screenshot ResampleBilinear(const Screenshot& shot, int width, int height) {
    Screenshot out;
    if (shot.Empty() || width <= 0 || height <= 0) return out;
    out.width = width;
    out.height = height;
    // Widened before multiplying, so that the byte count is not computed in int.
    out.rgb.resize(static_cast<size_t>(width) * height * 3);
    const float sx = static_cast<float>(shot.width) / static_cast<float>(width);
    const float sy = static_cast<float>(shot.height) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        // When enlarging, the outermost centres fall outside the source: from 2 rows to 4, y = 0
        // gives -0.25, which is clamped to row 0.
        const float fy = std::clamp((static_cast<float>(y) + 0.5f) * sy - 0.5f, 0.0f,
                                    static_cast<float>(shot.height - 1));
        const int y0 = static_cast<int>(fy);
        // On the last row there is no next one; y1 then equals y0 and the blend changes nothing.
        const int y1 = std::min(y0 + 1, shot.height - 1);
        const float ty = fy - static_cast<float>(y0);
        for (int x = 0; x < width; ++x) {
            const float fx = std::clamp((static_cast<float>(x) + 0.5f) * sx - 0.5f, 0.0f,
                                        static_cast<float>(shot.width - 1));
            const int x0 = static_cast<int>(fx);
            const int x1 = std::min(x0 + 1, shot.width - 1);
            const float tx = fx - static_cast<float>(x0);
            for (int c = 0; c < 3; ++c) {
                // Rows are packed without padding at three bytes a pixel: in a picture 10 wide,
                // pixel (2, 1) starts at (10 + 2) * 3 = 36.
                auto at = [&](int px, int py) {
                    return static_cast<float>(
                        shot.rgb[(static_cast<size_t>(py) * shot.width + px) * 3 + c]);
                };
                const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
                const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
                // The weights lie between 0 and 1, so the result stays within 0 to 255 and fits
                // the byte after rounding.
                out.rgb[(static_cast<size_t>(y) * width + x) * 3 + c] =
                    static_cast<uint8_t>(std::lround(top + (bottom - top) * ty));
            }
        }
    }
    return out;
}

// [SECTION] Screenshot taker

void ScreenshotManager::Awake() { _createdFrame = Time::FrameCount(); }

void ScreenshotManager::Update() {
    // The frame the modal was created in has been drawn with the modal still transparent:
    // that picture is the screen without it.
    if (_taken || Time::FrameCount() <= _createdFrame) return;
    // Set before the work, so a failed capture is not tried again on every frame.
    _taken = true;
    TakeScreenshot();
    SaveScreenshot();
}

// Looked up at each call, because BuildSnsModal adds the handlers after this component.
std::vector<IScreenshotHandler*> ScreenshotManager::Handlers() {
    return GetObject().GetComponents<IScreenshotHandler>();
}

void ScreenshotManager::TakeScreenshot() {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // A failed capture may leave sizes behind; zeroing them keeps the copy below from reading
    // pixels that are not there.
    if (!Engine::Exists() || !Engine::Get().GetBackend().CaptureFrame(rgba, w, h)) w = h = 0;
    _shot = {};
    if (w > 0 && h > 0) {
        _shot.width = w;
        _shot.height = h;
        _shot.rgb.resize(static_cast<size_t>(w) * h * 3);
        for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i)
            for (int c = 0; c < 3; ++c) _shot.rgb[i * 3 + c] = rgba[i * 4 + c];
    }
    // Handlers are told even of an empty picture: this call makes the canvas visible, and without
    // it the dialog would stay open unseen.
    for (IScreenshotHandler* handler : Handlers()) handler->OnScreenshotTaken(_shot);
}

void ScreenshotManager::SaveScreenshot() {
    if (_shot.Empty()) {
        Log::Info("share: the screen could not be captured");
        return;
    }
    _shotPath = GetScreenshotFilename("png");
    // Filling with 255 makes every pixel opaque; the loop writes only the three colour bytes.
    std::vector<uint8_t> rgba(static_cast<size_t>(_shot.width) * _shot.height * 4, 255);
    for (size_t i = 0, n = static_cast<size_t>(_shot.width) * _shot.height; i < n; ++i)
        for (int c = 0; c < 3; ++c) rgba[i * 4 + c] = _shot.rgb[i * 3 + c];
    if (!WritePng(_shotPath, _shot.width, _shot.height, rgba.data(), _shot.width * 4)) {
        // An empty path stands for no file. The handlers are not called, so the share button stays
        // disabled.
        _shotPath.clear();
        return;
    }
    for (IScreenshotHandler* handler : Handlers()) handler->OnScreenshotSaved(_shotPath);
}

std::string ScreenshotManager::GetScreenshotFilename(const std::string& extension) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device rd;
    std::string name;
    // The -1 leaves out the string's terminating zero, giving 36 characters to pick from and 36^8,
    // about 2.8 trillion, names. OnClickSave keeps the name for its copy, so a clash there would
    // overwrite an earlier picture.
    for (int i = 0; i < 8; ++i) name += kLetters[rd() % (sizeof kLetters - 1)];
    return (fs::path(Device::CacheDir()) / (name + "." + extension)).string();
}

// [SECTION] Sharing

std::string PostSNS::GetStoreURL() {
    // Without a JSON manager the link is empty, and Share then sends the message alone.
    const Json::JsonManager* json =
        Json::JsonManager::IsInstance() ? Json::JsonManager::Instance() : nullptr;
    // A placeholder link is left out of the shared message.
    return json ? Json::ConfiguredLink(*json, STORE_URL_ANDROID_KEY) : std::string();
}

void PostSNS::Share(const std::string& message, const std::string& url) {
    Log::Info("share: " + message);
    const std::string text = url.empty() ? message : message + "\n" + url;
    if (!Engine::Exists() || !Engine::Get().GetBackend().SetClipboardText(text))
        Log::Info("share: no clipboard here");
}

void PostSNS::ShareWithImage(const std::string& message, const std::string& url,
                             const std::string& screenShotFileName) {
    // The clipboard takes only the text; the picture goes separately, as a file to open.
    Share(message, url);
    Device::OpenFile(screenShotFileName);
}

void PostSNS::ShareWithImageLocalize(const std::string& screenShotFileName) {
    ShareWithImage(UiKit::SystemText(_localizeMessageId), GetStoreURL(), screenShotFileName);
}

void PostSNS::ShareWithImageLocalizeAddText(const std::string& screenShotFileName) {
    std::string message = UiKit::SystemText(_localizeMessageId);
    // Only the first "{0}" is replaced, its length being the 3 below. A message without one is
    // shared unchanged and AddText is not used.
    const auto at = message.find("{0}");
    if (at != std::string::npos) message.replace(at, 3, AddText);
    ShareWithImage(message, GetStoreURL(), screenShotFileName);
}

// [SECTION] Modal

void SnsModalController::Update() {
    if (!_closing && Utility::IsDownBackKey()) OnClickClose();
}

void SnsModalController::OnDestroy() {
    // The cache copy is only for the modal's life; a saved copy stays in the pictures folder.
    if (_shotPath.empty()) return;
    // With an error code, a file that is already gone does not throw during destruction.
    std::error_code ec;
    fs::remove(_shotPath, ec);
}

void SnsModalController::OnScreenshotTaken(const Screenshot& screenshot) {
    ShowCanvas();
    // Kept at full size until the file is written; OnScreenshotSaved then displays it.
    _shotTex = screenshot;
}

void SnsModalController::OnScreenshotSaved(const std::string& path) {
    _shotPath = path;
    SetScreenshot(_shotTex);
}

void SnsModalController::ShowCanvas() {
    if (auto* group = GetObject().GetComponent<CanvasGroup>()) {
        group->alpha = 1.0f;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
}

void SnsModalController::SetScreenshot(const Screenshot& shot) {
    Image* image = _shotImage.Get();
    if (!image) return;
    Object& o = image->GetObject();
    const Vec2 size = FitToHeight(o.size.y, shot.width, shot.height);
    o.size = size;
    // The caller passes _shotTex itself as shot, so this assignment also changes shot; its
    // original size must be read before this point. Rounding up keeps the texture no smaller than
    // its place on screen: 1170 by 2532 at height 800 is 369.7 wide and gets 370 pixels.
    _shotTex = ResampleBilinear(shot, static_cast<int>(std::ceil(size.x)),
                                static_cast<int>(std::ceil(size.y)));
    if (_shotTex.Empty()) {
        image->SetSprite(nullptr);
        return;
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(_shotTex.width) * _shotTex.height * 4, 255);
    for (size_t i = 0, n = static_cast<size_t>(_shotTex.width) * _shotTex.height; i < n; ++i)
        for (int c = 0; c < 3; ++c) rgba[i * 4 + c] = _shotTex.rgb[i * 3 + c];
    image->SetSprite(Sprite::FromTexture(
        Texture::FromPixels(_shotTex.width, _shotTex.height, rgba.data(), "screenshot"),
        {0.5f, 0.5f}));
}

void SnsModalController::OnClickSave() {
    // One copy per dialog. The flag is set only after a successful copy, so a failed attempt can
    // be repeated with another click.
    if (_isShotSaved || _shotPath.empty()) return;
    PlaySe(SoundManager::SE::Select);
    const fs::path dir = fs::path(Device::PicturesDir()) / "oden";
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path target = dir / fs::path(_shotPath).filename();
    // A folder that could not be created is caught first, so the copy is skipped and the log gives
    // the folder's error.
    if (ec || !fs::copy_file(_shotPath, target, fs::copy_options::overwrite_existing, ec) || ec) {
        Log::Info("share: the picture could not be saved to " + target.string() + ": " +
                  ec.message());
        return;
    }
    _savedPath = target.string();
    _isShotSaved = true;
    Log::Info("share: picture saved to " + _savedPath);
}

void SnsModalController::OnClickClose() {
    // The back key and the button both lead here; the flag lets only the first play the sound and
    // destroy the modal.
    if (_closing) return;
    _closing = true;
    PlaySe(SoundManager::SE::Back);
    GetObject().Destroy();
}

void SnsButtonManager::Start() { ShowButtons(); }

// Only ever disables the button. Enabling is left to OnScreenshotSaved, whose result stands if it
// has already run.
void SnsButtonManager::ShowButtons() {
    if (Button* b = _shareButton.Get()) {
        b->GetObject().SetActive(true);
        // Nothing to share until the picture is on disk.
        if (_screenshotPath.empty()) b->interactable = false;
    }
}

void SnsButtonManager::OnScreenshotSaved(const std::string& path) {
    _screenshotPath = path;
    SetButtonInteractable(true, _shareButton.Get());
}

// A missing button, or one hidden in the hierarchy, is left as it is.
void SnsButtonManager::SetButtonInteractable(bool interactable, Button* button) {
    if (button && button->GetObject().ActiveInHierarchy()) button->interactable = interactable;
}

void SnsButtonManager::SetButtonsInteractable(bool interactable) {
    SetButtonInteractable(interactable, _shareButton.Get());
}

void SnsButtonManager::OnClickShareButton() {
    if (_screenshotPath.empty()) return;
    PlaySe(SoundManager::SE::Select);
    // Disabled only while the sharing call runs; afterwards the same picture can be shared again.
    SetButtonInteractable(false, _shareButton.Get());
    _postSns.ShareWithImageLocalize(_screenshotPath);
    SetButtonInteractable(true, _shareButton.Get());
}

Object& BuildSnsModal() {
    World::BuildScope scope;
    Object& root = Object::Create("SnsCanvas");
    root.size = kCanvas;
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    auto& group = root.AddComponent<CanvasGroup>();
    group.alpha = 0.0f;  // invisible to the capture
    // Nothing should react while it cannot be seen; ShowCanvas switches input on together with the
    // opacity.
    group.interactable = false;
    root.AddComponent<ColorRect>().color = Color{0, 0, 0, 0.7f};

    Object& frame = Object::Create("ShotFrame", &root);
    // 480 by 830 around a centred image of 450 by 800 leaves a border of 15 on each side.
    frame.size = {480, kShotHeight + 30};
    frame.position = {0, 110};
    frame.AddComponent<ColorRect>().color = Color::Hex(0xfbeed7);
    Object& shotObject = Object::Create("ShotImage", &frame);
    // 450 by 800 has the proportions of the 720 by 1280 canvas. SetScreenshot keeps the height and
    // sets the width anew from the capture.
    shotObject.size = {450, kShotHeight};
    auto& shot = shotObject.AddComponent<Image>();
    shot.raycastTarget = false;

    Button& share = UiKit::WideButton(root, "ShareButton", "SHARE_BUTTON_TEXT", {-120, -400});
    share.interactable = false;  // until the picture is on disk
    Button& save = UiKit::WideButton(root, "SaveButton", "SHARE_SAVE_TEXT", {120, -400});
    Button& close = UiKit::WideButton(root, "CloseButton", "BUTTON_CLOSE_TEXT", {0, -520});

    root.AddComponent<ScreenshotManager>();
    auto& modal = root.AddComponent<SnsModalController>();
    modal._shotImage = Ref<Image>(&shot);
    auto& buttons = root.AddComponent<SnsButtonManager>();
    buttons._shareButton = Ref<Button>(&share);
    // Each listener is bound to a component instance, so the components have to be added first.
    share.AddListener(Bound(buttons, &SnsButtonManager::OnClickShareButton));
    save.AddListener(Bound(modal, &SnsModalController::OnClickSave));
    close.AddListener(Bound(modal, &SnsModalController::OnClickClose));
    return root;
}

// Every click builds a new modal, which takes its own picture of the screen as it is then.
void ShareTrigger::OnClickShare() {
    PlaySe(SoundManager::SE::Select);
    BuildSnsModal();
}

Object& AddShareButton(Object& parent, Vec2 position) {
    Button& button = UiKit::WideButton(parent, "ShareTriggerButton", "SHARE_BUTTON_TEXT", position);
    // The trigger sits on the button's own object, so the listener's target belongs to the same
    // object as the button calling it.
    auto& trigger = button.GetObject().AddComponent<ShareTrigger>();
    button.AddListener(Bound(trigger, &ShareTrigger::OnClickShare));
    return button.GetObject();
}

}  // namespace Yorrel::SnsModal
