/*
 * Builds a kind's unit pool on first use and hands out live units from it. The link between unit
 * and pool is the unit's Disposed event: the handler subscribed here releases the unit, and taking
 * it out again strips the old listeners and subscribes that handler anew. The template and parent
 * are copied into the pool's callbacks, so they have to be set before the first call of Pool.
 */
#include "kit/resources/ResourceInfo.h"

#include <exception>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"

namespace HcUtils {
namespace {

using UnitHandle = Engine::Handle<BaseResource>;
using UnitPool = ResourceInfo::UnitPool;

// The pool's own Disposed handler: the unit goes back to its pool, or is destroyed without one.
void SubscribeReturned(BaseResource& unit, const std::weak_ptr<UnitPool>& pool) {
    const UnitHandle handle(&unit);
    unit.Disposed.AddListener([pool, handle](IResource& /*disposed*/) {
        // The lock fails once the pool is gone; the unit then has nowhere to wait and is
        // destroyed.
        if (const std::shared_ptr<UnitPool> owner = pool.lock()) {
            owner->Release(handle);
        } else if (BaseResource* orphan = handle.Get()) {
            orphan->gameObject().SetActive(false);
            Engine::Destroy(&orphan->gameObject());
        }
    });
}

std::shared_ptr<UnitPool> MakePool(ResourceType type, UnitHandle original, Engine::Handle<Engine::Transform> parent) {
    // The callbacks reach their own pool weakly: the pool owns them.
    auto self = std::make_shared<std::weak_ptr<UnitPool>>();
    auto create = [self, type, original, parent]() -> UnitHandle {
        BaseResource* model = original.Get();
        if (model == nullptr) {
            Engine::Log::Error("ResourceManager: the entry of %s has no unit template", ResourceTypeName(type).c_str());
            return {};
        }
        // An exception while making a unit is logged and becomes an empty handle, which GetIstance
        // treats like a destroyed unit.
        try {
            BaseResource& unit = Engine::Instantiate(*model, parent.Get());
            SubscribeReturned(unit, *self);
            unit.EnablePhysics(false);
            return &unit;
        } catch (const std::exception& error) {
            Engine::Log::Exception(error);
            return {};
        }
    };
    auto onGet = [self](UnitHandle& item) {
        BaseResource* unit = item.Get();
        if (unit == nullptr) return;
        // This drops the pool's own handler together with the old owner's, so it is subscribed
        // again at once; without that the unit would not return to the pool on its next Dispose.
        unit->Disposed.RemoveAllListeners();
        SubscribeReturned(*unit, *self);
        unit->ForgetUse();
        unit->Init();
    };
    auto onRelease = [parent](UnitHandle& item) {
        BaseResource* unit = item.Get();
        if (unit == nullptr) return;
        unit->gameObject().SetActive(false);
        if (Engine::Transform* home = parent.Get()) unit->transform().SetParent(home, true);
    };
    auto onDestroy = [](UnitHandle& item) {
        if (BaseResource* unit = item.Get()) Engine::Destroy(&unit->gameObject());
    };
    // SubscribeReturned copies *self when a unit is made, so the weak pointer has to be filled
    // before the pool is first asked for one.
    auto pool = std::make_shared<UnitPool>(create, onGet, onRelease, onDestroy, true, 10, 10000);
    *self = pool;
    return pool;
}

}  // namespace

// The pool and the OnDisposed listeners are left out: two entries sharing one pool would clear
// each other's idle units on destruction.
ResourceInfo::ResourceInfo(const ResourceInfo& other)
    : type(other.type), unitTemplate(other.unitTemplate), icon(other.icon), poolParent(other.poolParent) {}

ResourceInfo& ResourceInfo::operator=(const ResourceInfo& other) {
    if (this == &other) return *this;
    type = other.type;
    unitTemplate = other.unitTemplate;
    icon = other.icon;
    poolParent = other.poolParent;
    if (_pool) _pool->Clear();
    _pool.reset();
    return *this;
}

ResourceInfo& ResourceInfo::operator=(ResourceInfo&& other) {
    if (this == &other) return *this;
    // Clearing comes before the pool pointer is replaced, because afterwards this entry could no
    // longer reach its old idle units to destroy them.
    if (_pool) _pool->Clear();
    type = other.type;
    unitTemplate = std::move(other.unitTemplate);
    OnDisposed = std::move(other.OnDisposed);
    icon = std::move(other.icon);
    _pool = std::move(other._pool);
    poolParent = std::move(other.poolParent);
    return *this;
}

ResourceInfo::~ResourceInfo() {
    if (_pool) _pool->Clear();
}

ResourceInfo::UnitPool& ResourceInfo::Pool() {
    // Changing type, unitTemplate or poolParent later does not reach a pool that already exists.
    if (!_pool) _pool = MakePool(type, unitTemplate, poolParent);
    return *_pool;
}

IResource* ResourceInfo::GetIstance() {
    UnitPool& pool = Pool();
    // An idle unit destroyed with the object it waited under is skipped.
    for (int attempts = pool.CountInactive() + 1; attempts > 0; --attempts) {
        // With 3 idle units there are 4 attempts: even if all 3 were destroyed, the last one can
        // still make a new unit. A missing template yields empty handles until the attempts run
        // out.
        const UnitHandle unit = pool.Get();
        if (BaseResource* alive = unit.Get()) return alive;
    }
    return nullptr;
}

}  // namespace HcUtils
