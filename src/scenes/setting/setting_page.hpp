#pragma once
// The settings page as a template, and its registration as the settings menu entry's page.
namespace engine {
class Object;
}

namespace Yorrel::Scene::Setting {

/// System text of the version line; "{0}" stands for the version.
inline constexpr const char* VERSION_TEXT_KEY = "SETTING_VERSION_TEXT";

/// Builds the page under `parent` and returns its root, "SettingCanvas".
engine::Object& BuildSettingPage(engine::Object* parent);

/// Makes BuildSettingPage the settings entry's page. Call once at start-up.
void RegisterSettingPage();

}  // namespace Yorrel::Scene::Setting
