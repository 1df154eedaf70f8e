#pragma once
// The oden catalogue page as a template, and its registration as the catalogue menu
// entry's page.
namespace engine {
class Object;
}

namespace Yorrel::Scene::Food {

/// Builds the page under `parent` and returns its root, "CatalogueCanvas".
engine::Object& BuildCataloguePage(engine::Object* parent);
/// One page of the list: a card with the picture, name and description of a food.
engine::Object& BuildOdenFrame(engine::Object* parent);

/// Makes BuildCataloguePage the catalogue entry's page. Call once at start-up.
void RegisterCataloguePage();

}  // namespace Yorrel::Scene::Food
