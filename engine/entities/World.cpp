/*
 * Makes systems on demand from their reflected type, keeps one per type, and finds the active
 * world. A request looks in the map first; only a miss builds an object, ties it to this world and
 * runs its OnCreate. The map owns the systems and the vector beside it borrows them in creation
 * order, so an entry must enter or leave both.
 */
#include "engine/entities/World.h"

#include "engine/base/Current.h"
#include "engine/base/Errors.h"

namespace Engine {
namespace {

World* scopedWorld = nullptr;

}  // namespace

World& EntitySystem::world() const {
    if (owner == nullptr) throw EngineError("EntitySystem: the system was not created by a world");
    return *owner;
}

World::World(const TypeRegistry& types) : entities(types) {}

World::~World() = default;

EntitySystem& World::GetOrCreateSystem(const TypeInfo& type) {
    if (auto found = systemsByType.find(&type); found != systemsByType.end()) return *found->second;
    if (!type.CanCreateInstance()) throw EngineError("World: cannot create a system of " + type.fullName);
    std::unique_ptr<Reflectable> created = type.create();
    auto* system = dynamic_cast<EntitySystem*>(created.get());
    if (system == nullptr) throw EngineError("World: " + type.fullName + " is not an entity system");
    // Until the cast has succeeded, created keeps ownership, so the throw above still frees the
    // object.
    created.release();   // NOLINT(bugprone-unused-return-value): the object is handed on through system.
    std::unique_ptr<EntitySystem> owned(system);
    owned->owner = this;
    EntitySystem& result = *owned;
    // Stored before OnCreate runs, so an OnCreate that asks for its own type gets this object
    // instead of recursing.
    systemsByType.emplace(&type, std::move(owned));
    systemsInOrder.push_back(&result);
    try {
        result.OnCreate();
    } catch (...) {
        // A system whose creation failed is not kept: the next request tries again.
        systemsInOrder.pop_back();
        systemsByType.erase(&type);
        throw;
    }
    return result;
}

EntitySystem* World::GetExistingSystem(const TypeInfo& type) const {
    auto found = systemsByType.find(&type);
    return found == systemsByType.end() ? nullptr : found->second.get();
}

std::vector<EntitySystem*> World::Systems() const { return systemsInOrder; }

World& World::Active() {
    if (scopedWorld != nullptr) return *scopedWorld;
    World* run = CurrentInstance<World>::CurrentOrNull();
    if (run == nullptr) throw EngineError("World: there is no active world (no engine is running)");
    return *run;
}

World::ScopedActive::ScopedActive(World& world) : previous(scopedWorld) { scopedWorld = &world; }

// Nested scopes must end in reverse order, or a stale world becomes active again.
World::ScopedActive::~ScopedActive() { scopedWorld = previous; }

}  // namespace Engine
