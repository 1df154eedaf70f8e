#pragma once
// Arrows and dots of the older pager (PageScrollRect on the same object). Pages are
// numbered 0 (first), -1, -2, ... down to 1 - PageCount (last).
#include <memory>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {
class Object;
struct Sprite;
}  // namespace engine

namespace Yorrel::UI {

class PageScrollRect;

class PageUIController : public engine::Component {
public:
    /// Page dots, page order; each carries an engine::Image.
    std::vector<engine::Ref<engine::Object>> indicators;
    /// [0] left arrow, [1] right arrow.
    std::vector<engine::Ref<engine::Object>> arrows;
    /// [0] dot picture, [1] current-page dot picture.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    int _pageCount = 5;
    /// Page count of the pager that started last (all pagers share it).
    static inline int PageCount = 0;

    void OnClickLeft();
    void OnClickMiddle();
    void OnClickThird();
    void OnClickRight();
    void OnClickLeftArrow();
    void OnClickRightArrow();

    /// The page UIs: which arrows show and which dot is current.
    void SetLeftPageUI();
    void SetRightPageUI();
    void SetMiddlePageUI();
    void SetThirdPageUI();

    void Awake() override;
    void Start() override;

private:
    void ShowArrows(bool left, bool right);
    void MarkCurrent(int dot);
    engine::Ref<PageScrollRect> _pageScrollRect;
};

}  // namespace Yorrel::UI
