#pragma once

// One entry of the resource registry: a kind, the template its units are made from, the kind's icon
// and the pool of its units, made on first use (collection check on, room for 10, at most 10000
// idle units). The pool reuses units: a disposed unit goes back to it, switched off and moved under
// the registry's object, and before it is handed out again it loses every Disposed handler but the
// pool's own and forgets its depot and its jump, so a reused unit never reports to an old owner.
// A unit disposed after its pool is gone (the registry was destroyed) is destroyed instead.
// Main thread only.

#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectPool.h"
#include "kit/resources/BaseResource.h"
#include "kit/resources/ResourceType.h"

namespace HcUtils {

class ResourceInfo final {
public:
    using UnitPool = Engine::ObjectPool<Engine::Handle<BaseResource>>;

    ResourceType type = ResourceType::Default;
    Engine::Handle<BaseResource> unitTemplate;   // the scene field "template"
    Engine::Event<IResource&> OnDisposed;      // read by nothing
    Engine::Handle<Engine::Sprite> icon;

    ResourceInfo() = default;
    // A copy has the same scene values and a pool of its own.
    ResourceInfo(const ResourceInfo& other);
    ResourceInfo& operator=(const ResourceInfo& other);
    ResourceInfo(ResourceInfo&&) noexcept = default;
    ResourceInfo& operator=(ResourceInfo&& other);
    // Destroys the idle units (so does an assignment, of the pool it replaces).
    ~ResourceInfo();

    [[nodiscard]] UnitPool& Pool();
    // An active unit from the pool; nullptr, after a log line, when none can be made.
    [[nodiscard]] IResource* GetIstance();
    // Where new units are made and released ones wait; none: at the scene's root.
    void SetPoolParent(Engine::Handle<Engine::Transform> parent) noexcept { poolParent = parent; }

private:
    std::shared_ptr<UnitPool> _pool;
    Engine::Handle<Engine::Transform> poolParent;
};

}  // namespace HcUtils
