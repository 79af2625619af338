#pragma once

// Base of every scene component. A component belongs to exactly one game object, which owns it.
// The engine calls its hooks at fixed moments (see Runtime.h for the frame order):
//   Awake        once, when its object is first active in the hierarchy (or at once when added
//                to an active object);
//   OnEnable / OnDisable  when it becomes active and enabled, or stops being so;
//   Start        once, before its first Update;
//   Update, LateUpdate, FixedUpdate   every frame / after all updates / every fixed step;
//   OnApplicationPause(paused)   the app loses (true) or regains (false) the foreground;
//   OnApplicationQuit, OnDestroy.
// Every hook runs under catch-and-log: an exception is logged and the frame goes on.

#include <string>

#include "engine/core/Fwd.h"
#include "engine/core/Object.h"

namespace Engine {

class Collider;
struct ControllerColliderHit;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    [[nodiscard]] GameObject& gameObject() const { return *owner; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] const std::string& name() const override;
    void SetName(std::string value) override;

    [[nodiscard]] bool enabled() const noexcept { return isEnabled; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const noexcept;

    // Shorthands for the owner's lookups.
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;

    [[nodiscard]] bool HasAwoken() const noexcept { return awoken; }
    [[nodiscard]] bool HasStarted() const noexcept { return started; }

    // Hooks, called only by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

private:
    friend class GameObject;
    friend class ObjectStore;

    GameObject* owner = nullptr;   // set before Awake; the owner outlives its components
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;     // OnEnable ran and OnDisable has not
    std::size_t updateSlot = 0;    // position in the runtime's component list
};

}  // namespace Engine

// The template members are defined at the end of GameObject.h.
#include "engine/core/GameObject.h"
