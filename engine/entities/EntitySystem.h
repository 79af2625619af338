#pragma once

// Base of the systems a World keeps: one object per registered class for the world's whole life,
// created on first request (World::GetOrCreateSystem), which then runs OnCreate once. The world
// never steps its systems; whoever owns the game loop calls them. Main thread only.

#include "engine/reflect/Reflectable.h"

namespace Engine {

class World;

class EntitySystem : public Reflectable {
public:
    EntitySystem() = default;
    EntitySystem(const EntitySystem&) = delete;
    EntitySystem& operator=(const EntitySystem&) = delete;
    ~EntitySystem() override = default;

    // The world that created this system; valid from OnCreate on.
    [[nodiscard]] World& world() const;
    // A switch for whoever steps systems; the world itself never reads it.
    [[nodiscard]] bool Enabled() const noexcept { return enabled; }
    void SetEnabled(bool value) noexcept { enabled = value; }

    // Runs once, right after the world created the system.
    virtual void OnCreate() {}

private:
    friend class World;
    World* owner = nullptr;
    bool enabled = true;
};

}  // namespace Engine
