#pragma once

// A scene component that hands one entity to the components of its own object that show it.
// Nothing in the framework calls it; a game's scene code may.

#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/entities/Entity.h"

namespace HalvernTools::ECSGame {

class IEntityView {
public:
    virtual ~IEntityView() = default;
    virtual void UpdateView(Engine::Entity e) = 0;
};

class IEntityLateUpdateView {
public:
    virtual ~IEntityLateUpdateView() = default;
    virtual void LateUpdateView(Engine::Entity e) = 0;
};

class EntityView : public Engine::Component {
public:
    // The entity passed by the last UpdateView.
    Engine::Entity e;

    // Collects the object's components that implement the view interfaces, in component order.
    void Awake() override;
    // Stores e, then UpdateView(e) on every view.
    virtual void UpdateView(Engine::Entity entity);
    // LateUpdateView(e) on every late view; e is not stored.
    virtual void LateUpdateView(Engine::Entity entity);

    [[nodiscard]] std::vector<IEntityView*> views() const;
    [[nodiscard]] std::vector<IEntityLateUpdateView*> lateViews() const;

private:
    // Handles to the components, so a view destroyed later is skipped instead of dangling.
    std::vector<Engine::Handle<Engine::Component>> viewComponents;
    std::vector<Engine::Handle<Engine::Component>> lateViewComponents;
};

}  // namespace HalvernTools::ECSGame
