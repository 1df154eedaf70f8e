/*
 * Keeps one page builder per scene in a single map that all callers share.
 */
#include "ui/pages/page_templates.hpp"

#include <map>

namespace Yorrel::UI {
namespace {
// Created on first use, so registering works even during static initialisation.
std::map<SceneHolder::GameScene, PageTemplates::Template>& Table() {
    static std::map<SceneHolder::GameScene, PageTemplates::Template> table;
    return table;
}
}  // namespace

void PageTemplates::Register(SceneHolder::GameScene scene, Template build) {
    // An empty function removes the entry, so Find never hands out a builder that cannot be
    // called.
    if (build)
        Table()[scene] = std::move(build);
    else
        Table().erase(scene);
}

const PageTemplates::Template* PageTemplates::Find(SceneHolder::GameScene scene) {
    auto it = Table().find(scene);
    return it == Table().end() ? nullptr : &it->second;
}

void PageTemplates::Clear() { Table().clear(); }

}  // namespace Yorrel::UI
