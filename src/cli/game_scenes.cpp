#include "cli/game_scenes.hpp"

#include "app/data_error_screen.hpp"
#include "app/scene_holder.hpp"
#include "main/event/guest_event_screen.hpp"
#include "main/main_scene.hpp"
#include "main/popup/popup_manager.hpp"
#include "main/popup/popup_scene_part.hpp"
#include "main/reward/reward_scene_part.hpp"
#include "scenes/diary/diary_page.hpp"
#include "scenes/ending/ending_scene.hpp"
#include "scenes/food/catalogue_page.hpp"
#include "scenes/guest/guest_book_page.hpp"
#include "scenes/purchase/purchase_page.hpp"
#include "scenes/review/review_manager.hpp"
#include "scenes/setting/setting_page.hpp"
#include "scenes/title/title_scene.hpp"
#include "services/analytics_manager.hpp"
#include "services/applovin_max_controller.hpp"
#include "services/house_ad_manager.hpp"

namespace Yorrel::Cli {

std::string RegisterGameScenes() {
    // The ad service joins the persistent services the first scene creates.
    Ads::RegisterAdServices();
    // The complaint-count milestones go to analytics for the whole process, however often
    // the scenes are registered.
    static const auto milestones =
        Scene::Main::Event::Popup::PopupManager::GuchiCountLogEvent().Subscribe(
            Analytics::AnalyticsManager::CheckAndSendGuchiCountLogEvent);
    Scene::Title::RegisterSplashScene();
    Scene::Title::RegisterTitleScene();
    Scene::Main::RegisterMainScene();
    Scene::Purchase::RegisterPurchasePage();
    Scene::Food::RegisterCataloguePage();
    Scene::Diary::RegisterDiaryPage();
    Scene::Guest::RegisterGuestBookPage();
    Scene::Setting::RegisterSettingPage();
    Scene::Main::Event::Popup::RegisterPopupScenePart();
    Scene::Main::Reward::RegisterRewardScenePart();
    // After the menu row, so the guests' speech windows lie over it.
    Scene::Main::Event::RegisterEventScreen();
    Scene::Review::RegisterReviewManager();
    Scene::Ending::RegisterEndingScene();
    Halvo::Ads::RegisterHouseAdScene();
    RegisterDataErrorScene();
    return SceneNames::Splash;
}

}  // namespace Yorrel::Cli
