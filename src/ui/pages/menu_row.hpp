#pragma once
// The stall's menu: one round button per menu page along the counter front, and the dark
// background the open page sits on. An entry whose page is not there yet only logs.
#include <array>

#include "app/scene_holder.hpp"

namespace engine {
class Object;
}

namespace Yorrel::UI {

struct MenuEntry {
    SceneHolder::GameScene page;
    /// Object name of the entry ("MenuPurchase"); stable, the autoplayer taps it.
    const char* name;
    const char* picture;
    /// System text of its caption.
    const char* label;
};

/// Stocking, catalogue, guest book, diary, settings, left to right.
const std::array<MenuEntry, 5>& MenuEntries();

/// Builds "MenuRow" and an inactive "BackgroundCanvas" in `mainView`; the entries open
/// their pages in `pageLayer`. Returns the row.
engine::Object& BuildMenuRow(engine::Object& mainView, engine::Object& pageLayer);

}  // namespace Yorrel::UI
