#pragma once

// The kit's resource unit: a scene component that flies from a depot to its target depot along an
// arc whose end follows the target while it moves, then disposes itself and tells the firing depot.
// The arc rises above the straight line by -_gravity/2 * t * (1 - t) at progress t (1.25 at the
// middle with the default), whatever the jump's length or duration. Units come from the resource
// registry's pools (ResourceInfo), which reuse disposed units. Main thread only.

#include <functional>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "kit/resources/IResource.h"

namespace HcUtils {

class BaseResource : public Engine::Component, public IResource {
public:
    Engine::Handle<Engine::Transform> _transform;   // the unit's own, cached in the creation step
    Engine::Handle<IDepot> _depot;
    Engine::TweenHandle _jumpTweener;                // the current jump
    float _gravity = -10.0f;                         // the arc's curvature, in units per squared progress
    float _jumpProgress = 0.0f;                      // of the current jump, 0 to 1
    Engine::Handle<IDepot> _targetDepot;
    float _minDistance = 0.15f;                      // read by nothing

    [[nodiscard]] ResourceType Type() const override { return ResourceType::Water; }
    [[nodiscard]] float JumpDuration() const override { return 0.4f; }
    [[nodiscard]] float JumpHeight() const override { return 3.0f; }   // not used by the arc
    void Awake() override;
    // The end of a jump: Dispose. Kinds that stay where they land override it.
    virtual void OnJumpComplete();
    void EnablePhysics(bool enabled) override;

    [[nodiscard]] Engine::Transform& Transform() override;
    // Detaches the unit (keeping its world position) and flies it from where it is to target over
    // JumpDuration seconds of engine time, eased by the tweens' default curve. Each frame it is
    // placed on JumpRoutine; at the end OnJumpComplete runs, then onCompleted(unit).
    void Jump(IDepot& target, std::function<void(IResource&)> onCompleted) override;
    // Stops a running jump without completing it, then raises Disposed.
    void Dispose() override;
    // Activates the unit's object.
    void Init() override;
    [[nodiscard]] IDepot* Depot() const override { return _depot.Get(); }
    void SetDepot(IDepot* depot) override;

    // Stops a running jump without completing it or disposing.
    void Stop();
    // The starting velocity that carries a body from start to end in duration seconds under _gravity.
    [[nodiscard]] Engine::Vector3 GetRequiredForce(Engine::Vector3 start, Engine::Vector3 end, float duration) const;
    // The arc from s (t = 0) to e (t = 1).
    [[nodiscard]] Engine::Vector3 GetTrajectoryPoint(Engine::Vector3 s, Engine::Vector3 e, float t) const;
    // The point at progress t (clamped to 0..1) between the arc towards e0, where the target was at
    // the start, and the arc towards `current`, where it is now: at t = 1 exactly on `current`.
    [[nodiscard]] Engine::Vector3 JumpRoutine(Engine::Vector3 s, Engine::Vector3 e0, Engine::Vector3 current,
                                              float t) const;

    // Forgets what the unit gathered in its last use (its depot, its jump target, its jump), so a
    // reused unit never reports to an old owner. Its pool calls it before handing the unit out again.
    void ForgetUse();

private:
    // The target's aim point now; where it was last seen once it is gone.
    [[nodiscard]] Engine::Vector3 TargetPosition();

    Engine::Vector3 lastTargetPosition;
};

}  // namespace HcUtils
