#pragma once
// Building blocks the screens share: panels, buttons with a translated label, captions.
// Pictures come from the generated art; a missing picture falls back to a flat colour so
// a screen is never invisible.
#include <string>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"

namespace Yorrel::UiKit {

/// A rounded panel of this size, centred in its parent.
engine::Object& Panel(engine::Object& parent, const std::string& name, engine::Vec2 size);
/// A picture (its own size unless `size` is given), or a flat colour where it is missing.
engine::Image& Picture(engine::Object& parent, const std::string& name,
                       const std::string& resourcePath, engine::Vec2 position,
                       engine::Vec2 size = {0, 0});
/// A picture that lets touches through (its flat stand-in too); used for frames and plates.
engine::Image& Decoration(engine::Object& parent, const std::string& name,
                          const std::string& resourcePath, engine::Vec2 position,
                          engine::Vec2 size = {0, 0});
/// A wide button with the system text `systemKey` as its label (follows the language).
engine::Button& WideButton(engine::Object& parent, const std::string& name,
                           const std::string& systemKey, engine::Vec2 position);
/// A round icon button with a picture.
engine::Button& IconButton(engine::Object& parent, const std::string& name,
                           const std::string& picture, engine::Vec2 position, engine::Vec2 size);
/// A text in the parent; with a system key it follows the language.
engine::Text& Label(engine::Object& parent, const std::string& name, const std::string& textOrEmpty,
                    engine::Vec2 position, engine::Vec2 size, float fontSize,
                    engine::Color color = engine::Color::Hex(0x3a2412),
                    engine::HAlign align = engine::HAlign::Center);
engine::Text& SystemLabel(engine::Object& parent, const std::string& name,
                          const std::string& systemKey, engine::Vec2 position, engine::Vec2 size,
                          float fontSize, engine::Color color = engine::Color::Hex(0x3a2412));

/// Keeps the text on one line, its font shrinking down to `smallest` until it fits the box.
engine::Text& OneLine(engine::Text& text, float smallest);
/// The system text of `key` in the current language, or the key itself when the master
/// data lacks it (so a missing text is visible, not blank).
std::string SystemText(const std::string& key);

}  // namespace Yorrel::UiKit
