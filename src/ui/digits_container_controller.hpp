#pragma once
// A whole number drawn as a row of digit pictures, one child object per digit. The row
// is rebuilt only when the number changes.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace engine {
class Object;
struct Sprite;
}  // namespace engine

namespace Yorrel::UI {

class DigitsContainerController : public engine::Component {
public:
    enum class Alignment { Left, Center, Right };

    /// Builds one digit object under the container (its width sets the row's spacing).
    /// Unset: an image of `digitSize`.
    std::function<engine::Object&(engine::Object& parent)> digitTemplate;
    /// Picture per digit value 0..9. A missing one shows the digit as text instead.
    std::array<std::shared_ptr<engine::Sprite>, 10> numberSprites;
    engine::Vec2 digitSize{36.0f, 52.0f};
    /// Gap between neighbouring digits, canvas units.
    float spacing = 0.0f;
    /// Where the row sits inside the container's rectangle.
    Alignment alignment = Alignment::Right;

    /// Shows `number`. A negative number is refused ("Number must be positive.", logged)
    /// and leaves the display as it was; returns false then. The same number as shown
    /// rebuilds nothing.
    bool SetNumber(int number);
    /// -1 until the first number is shown.
    int CurrentNumber() const { return _currentNumber; }
    /// The digit objects of the number shown, left to right.
    std::vector<engine::Object*> Digits() const;

private:
    engine::Object& MakeDigit(int digit);
    void Layout(const std::vector<engine::Object*>& digits);

    int _currentNumber = -1;
    std::vector<engine::Ref<engine::Object>> _digits;
};

}  // namespace Yorrel::UI
