#pragma once
// The diary page as a template, and its registration as the diary menu entry's page.
namespace engine {
class Object;
}

namespace Yorrel::Scene::Diary {

/// Builds the page under `parent` and returns its root, "DiaryCanvas".
engine::Object& BuildDiaryPage(engine::Object* parent);
/// One slot of the list, blank: the base strip only ("Icon", "Image" and "New" hidden).
engine::Object& BuildDiaryNode(engine::Object* parent);

/// Makes BuildDiaryPage the diary entry's page. Call once at start-up.
void RegisterDiaryPage();

}  // namespace Yorrel::Scene::Diary
