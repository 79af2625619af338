/*
 * Passes an entity on to the view components of the same game object. Awake gathers handles to
 * them, and UpdateView and LateUpdateView resolve those handles anew at each call. Until Awake has
 * run no view is reached, and a component added to the object later is left out until Awake runs
 * again.
 */
#include "ECSGame/EntityView.h"

#include "engine/core/GameObject.h"

namespace HalvernTools::ECSGame {

void EntityView::Awake() {
    viewComponents.clear();
    lateViewComponents.clear();
    for (const auto& component : gameObject().components()) {
        if (dynamic_cast<IEntityView*>(component.get()) != nullptr) viewComponents.emplace_back(component.get());
        // A separate test, not an else: a component with both interfaces goes into both lists.
        if (dynamic_cast<IEntityLateUpdateView*>(component.get()) != nullptr) {
            lateViewComponents.emplace_back(component.get());
        }
    }
}

std::vector<IEntityView*> EntityView::views() const {
    std::vector<IEntityView*> result;
    for (const auto& handle : viewComponents) {
        if (auto* view = dynamic_cast<IEntityView*>(handle.Get())) result.push_back(view);
    }
    return result;
}

std::vector<IEntityLateUpdateView*> EntityView::lateViews() const {
    std::vector<IEntityLateUpdateView*> result;
    for (const auto& handle : lateViewComponents) {
        if (auto* view = dynamic_cast<IEntityLateUpdateView*>(handle.Get())) result.push_back(view);
    }
    return result;
}

void EntityView::UpdateView(Engine::Entity entity) {
    e = entity;
    for (IEntityView* view : views()) view->UpdateView(entity);
}

void EntityView::LateUpdateView(Engine::Entity entity) {
    for (IEntityLateUpdateView* view : lateViews()) view->LateUpdateView(entity);
}

}  // namespace HalvernTools::ECSGame
