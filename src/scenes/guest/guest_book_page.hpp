#pragma once
// The guest book page as a template, and its registration as the page of the stall's
// guest-book menu entry.
namespace engine {
class Object;
}

namespace Yorrel::Scene::Guest {

/// Guests a grid page holds (two columns, three rows).
constexpr int GRID_BUTTON_LIMIT = 6;
/// The grid page (0 first) of the guest at this place (0 first) in list order.
constexpr int GridPageOf(int place) { return place / GRID_BUTTON_LIMIT; }
/// The detail view's tabs: the profile, then the complaint lists by weight.
constexpr int PROFILE_TAB = 1;
constexpr int TAB_COUNT = 4;
/// The tab of a complaint weight (GuchiType 0..2).
constexpr int TabOfWeight(int guchiType) { return guchiType + 2; }

/// Builds the page under `parent` and returns its root, "GuestCanvas".
engine::Object& BuildGuestBookPage(engine::Object* parent);

/// Makes BuildGuestBookPage the guest-book entry's page. Call at start-up, before the
/// stall scene is built.
void RegisterGuestBookPage();

}  // namespace Yorrel::Scene::Guest
