#pragma once
// The diary's "new" badge on the main screen: lit while at least one heard complaint is
// unread in the diary. It follows the saved flags only when refreshed (scene start, a new
// complaint's popup shown, the diary page closed), never on its own.
#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Object;
}

namespace Yorrel::SaveData {
class SaveManager;
}

namespace Yorrel::Scene::Main::Event::Dialy {

class DialyController : public engine::Component {
public:
    /// Name of the badge object on the diary's menu entry; found by it when the main
    /// screen's template did not set `_diaryNewBadgeObj`.
    static constexpr const char* BADGE_NAME = "DiaryNewBadge";

    engine::Ref<engine::Object> _diaryNewBadgeObj;
    /// Without either, the badge is built on the menu entry of this name, when there is one.
    const char* _diaryMenuEntryName = "MenuDiary";

    /// Shows the current main screen's badge exactly when something is unread.
    static void UpdateDiaryNewBadge();
    /// True when no saved complaint is unread in the diary (also when none is saved).
    static bool IsReadOnDiary();
    /// Builds the badge (a red dot at the top right of `menuEntry`) under that name.
    static engine::Object& BuildDiaryNewBadge(engine::Object& menuEntry);

    void Start() override;

    static inline engine::Ref<engine::Object> _diaryNewBadge;
    static inline engine::Ref<SaveData::SaveManager> _saveManager;
};

}  // namespace Yorrel::Scene::Main::Event::Dialy
