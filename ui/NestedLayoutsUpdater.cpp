#include "ui/NestedLayoutsUpdater.h"

#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"

namespace HalvernTools {
namespace {

// Switching a group's object off and on runs enable steps, possibly this updater's own: a nested
// call while a rebuild runs does nothing instead of recursing without end.
bool rebuilding = false;

}  // namespace

void NestedLayoutsUpdater::Do(Engine::GameObject& sceneObject) {
    if (rebuilding) return;
    rebuilding = true;
    std::vector<Engine::Handle<Engine::HorizontalOrVerticalLayoutGroup>> groups;
    for (auto* group : sceneObject.GetComponentsInChildren<Engine::HorizontalOrVerticalLayoutGroup>(false)) {
        groups.emplace_back(group);
    }
    for (const auto& group : groups) {
        Engine::HorizontalOrVerticalLayoutGroup* alive = group.Get();
        if (alive == nullptr) continue;
        Engine::GameObject& object = alive->gameObject();
        object.SetActive(false);
        object.SetActive(true);
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::UiSystem::EnsureRectTransform(object));
    }
    rebuilding = false;
}

void NestedLayoutsUpdater::OnEnable() { Do(gameObject()); }

}  // namespace HalvernTools
