#pragma once
// The settings page: the music, effects and notification switches, the help opened over
// the page, the staff and licence panels, the privacy-policy link and the version. The
// banner stays hidden while the page is open.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "save/save_code.hpp"

namespace engine {
class CanvasGroup;
class Image;
class Object;
class Text;
struct Sprite;
}  // namespace engine

namespace Yorrel::SaveData {
class SaveManager;
}

namespace Yorrel::UI {
class TabCanvasChild;
class TitlebarSlider;
}  // namespace Yorrel::UI

namespace Yorrel::Scene::Setting {

class UIController : public engine::Component {
public:
    /// The Ids key of the privacy policy's page.
    static constexpr const char* PRIVACY_LINK_KEY = "PRIVACY_POLICY_URL";
    using Template = std::function<engine::Object&(engine::Object* parent)>;
    /// The text beside a switch's track (a sibling of it) that says "On" or "Off".
    static constexpr const char* STATE_TEXT = "State";

    engine::Ref<UI::TitlebarSlider> titleSlider;
    engine::Ref<engine::Image> bgmButton, bgmDot;
    engine::Ref<engine::Image> seButton, seDot;
    engine::Ref<engine::Image> pushButton, pushDot;
    /// The page's content; not interactable and transparent once closing starts.
    engine::Ref<engine::CanvasGroup> layer1CanvasGroup;
    /// Its text is the format, "{0}" the version.
    engine::Ref<engine::Text> versionText;
    std::shared_ptr<engine::Sprite> BUTTON_ON, BUTTON_OFF, DOT_ON, DOT_OFF;
    engine::Ref<engine::Object> _staffObj;
    engine::Ref<engine::Object> _licenseObj;
    /// The save-code panel, its line telling how the last copy or paste went, and the
    /// question asked before a pasted save replaces the stall.
    engine::Ref<engine::Object> _saveCodeObj;
    engine::Ref<engine::Text> _saveCodeStatus;
    engine::Ref<engine::Object> _saveCodeConfirmObj;
    Template _helpTemplate;

    void OnClickBgm();
    void OnClickSe();
    void OnClickPush();
    void OnClickHelp();
    void OnClickShowStaff();
    void OnClickDismissStaff();
    void OnClickShowLicense();
    void OnClickDismissLicense();
    void OnClickPrivacyPolicy();
    void OnClickShowSaveCode();
    void OnClickDismissSaveCode();
    /// The whole save, as a code, onto the clipboard.
    void OnClickCopySaveCode();
    /// Checks the clipboard's code whole; a good one is asked about, a bad one says why.
    void OnClickPasteSaveCode();
    /// The pasted save replaces the stall: the game ends this run and starts from it.
    void OnClickConfirmPaste();
    void OnClickCancelPaste();
    void onClickBackBtn();
    void InitializeButtonSprites();
    /// On: the ON track with its dot at the right end; off: the OFF ones, dot at the left.
    /// The state text beside the track follows.
    void ReplaceButtonSprites(bool sw, engine::Image* button, engine::Image* dot);
    /// The title bar has slid out.
    void OnCompleteHandler();

    bool IsClosing() const { return _isClosing; }

    void Start() override;
    void Update() override;

private:
    void PollPaste();
    void CheckPasted(const std::string& text);

    SaveData::SaveManager* _save = nullptr;
    engine::Ref<UI::TabCanvasChild> _tabCanvasChild;
    bool _isClosing = false;
    std::optional<SaveData::StoreImage> _pasted;
    // True while the platform asks the player for the code (a page's paste box).
    bool _awaitingPaste = false;
};

}  // namespace Yorrel::Scene::Setting
