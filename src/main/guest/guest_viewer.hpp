#pragma once
// Draws a guest slot: the character's standing picture for a level, placed on its seat,
// grey while another guest's event runs, and faded in and out.
#include <functional>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"

namespace Yorrel::Scene::Main::Guest {

class GuestViewer : public engine::Component {
public:
    static constexpr float GUEST_FADEIN_DURATION = 0.85f;
    static constexpr float GUEST_FADEOUT_DURATION = 0.65f;
    static constexpr engine::Color _gray{0.2f, 0.2f, 0.2f, 1.0f};
    /// Size used when the character's picture is missing.
    static constexpr engine::Vec2 FALLBACK_SIZE{240.0f, 420.0f};

    engine::Ref<engine::Image> _image;
    /// Flat stand-in shown while the picture is missing.
    engine::Ref<engine::ColorRect> _fallback;
    engine::Ref<engine::CanvasGroup> _group;

    /// Picture of the character at currentLevel, at its natural size, on seat pos.
    void Initialize(int guestId, int currentLevel, int pos);
    /// Picture (and size) of another mood level; the position stays.
    void UpdateFeelLvImage(int guestId, int feelLv);
    void SetGrayOut(bool isGray);
    /// Fades the slot in over 0.85 s (or at once) on the unscaled clock.
    void Show(bool isFade, std::function<void()> callback = nullptr);
    /// Fades the slot out over 0.65 s (or at once) on the unscaled clock.
    void Hide(bool isFade, std::function<void()> callback = nullptr);
    float Alpha() const;

    void Awake() override;

private:
    void ApplyPicture(int guestId, int level);
    void Fade(float to, float duration, std::function<void()> callback);
};

}  // namespace Yorrel::Scene::Main::Guest
