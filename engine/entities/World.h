#pragma once

// A world: one entity store and the systems made for it. The active world is the one game code
// reaches through World::Active(): the one a ScopedActive made current, else the current runtime's
// own world, which the runtime makes with itself and ends with itself (so systems are created once
// per app run, a relaunch in tests starts a fresh world, and a runtime made inside another leaves
// the other's world as it was). Main thread only.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/entities/EntityStore.h"
#include "engine/entities/EntitySystem.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {

class World final {
public:
    // Types are looked up in `types`, which must outlive the world.
    explicit World(const TypeRegistry& types);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    [[nodiscard]] EntityStore& store() noexcept { return entities; }
    [[nodiscard]] const EntityStore& store() const noexcept { return entities; }
    [[nodiscard]] const TypeRegistry& types() const noexcept { return entities.types(); }

    // The one system of that registered class, created (and its OnCreate run) on first request.
    // Throws EngineError when the class cannot be created or is not an EntitySystem.
    EntitySystem& GetOrCreateSystem(const TypeInfo& type);
    template <class T>
    T& GetOrCreateSystem() {
        return dynamic_cast<T&>(GetOrCreateSystem(types().Get<T>()));
    }
    // Nullptr when the class has no system yet.
    [[nodiscard]] EntitySystem* GetExistingSystem(const TypeInfo& type) const;
    // Every system in creation order.
    [[nodiscard]] std::vector<EntitySystem*> Systems() const;

    // The active world (see the header comment); throws EngineError when there is neither a
    // scoped world nor a running engine.
    [[nodiscard]] static World& Active();

    // Makes a world active for its scope (tests, tools); nests.
    class ScopedActive final {
    public:
        explicit ScopedActive(World& world);
        ~ScopedActive();
        ScopedActive(const ScopedActive&) = delete;
        ScopedActive& operator=(const ScopedActive&) = delete;

    private:
        World* previous;
    };

private:
    EntityStore entities;
    std::unordered_map<const TypeInfo*, std::unique_ptr<EntitySystem>> systemsByType;
    std::vector<EntitySystem*> systemsInOrder;
};

}  // namespace Engine
