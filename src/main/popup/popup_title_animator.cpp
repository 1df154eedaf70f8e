#include "main/popup/popup_title_animator.hpp"

#include "engine/object.hpp"
#include "engine/tween.hpp"

namespace Yorrel::Scene::Main::Event::Popup {
using namespace engine;

void PopupTitleAnimator::StartAnim() {
    Object& title = GetObject();
    title.scale = {0.4f, 1.0f};
    destY = title.position.y;
    title.position.y -= DROP;
    Tweens::Kill(title);
    // 1.1 wide on purpose: the ribbon overhangs the band a little.
    Tweens::Scale(title, Vec2{1.1f, 1.0f}, UNFOLD_SECONDS).SetUnscaled();
    Tweens::LocalMoveY(title, destY, RISE_SECONDS).SetDelay(RISE_DELAY).SetUnscaled();
}

}  // namespace Yorrel::Scene::Main::Event::Popup
