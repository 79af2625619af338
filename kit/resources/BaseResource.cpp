/*
 * Flies a resource unit to a depot and reports when its use is over. Jump starts a tween that
 * places the unit on JumpRoutine's path at each step, and its end runs OnJumpComplete, which by
 * default disposes the unit. ForgetUse then clears the unit for its next flight.
 */
#include "kit/resources/BaseResource.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kit/depots/IDepot.h"

namespace HcUtils {

void BaseResource::Awake() { _transform = &transform(); }

void BaseResource::OnJumpComplete() { Dispose(); }

void BaseResource::EnablePhysics(bool /*enabled*/) {}

Engine::Transform& BaseResource::Transform() {
    if (Engine::Transform* cached = _transform.Get()) return *cached;
    return transform();
}

void BaseResource::Jump(IDepot& target, std::function<void(IResource&)> onCompleted) {
    _transform = &transform();
    transform().SetParent(nullptr, true);
    _targetDepot = &target;
    const Engine::Vector3 start = transform().position();
    // Set before TargetPosition is called, which falls back on it: a target without an aim point
    // then gives an arc back to the start, not to the end of an earlier jump.
    lastTargetPosition = start;
    const Engine::Vector3 end = TargetPosition();
    const Engine::Handle<BaseResource> self(this);
    _jumpTweener = Engine::Tween::Float(0.0f, 1.0f, JumpDuration(),
                                        [self, start, end](float progress) {
                                            BaseResource* unit = self.Get();
                                            if (unit == nullptr) return;
                                            unit->_jumpProgress = progress;
                                            unit->transform().SetPosition(
                                                unit->JumpRoutine(start, end, unit->TargetPosition(), progress));
                                        })
                       .OnComplete([self, onCompleted = std::move(onCompleted)] {
                           BaseResource* unit = self.Get();
                           if (unit == nullptr) return;
                           // Runs before the callback, so by default Disposed has already been
                           // raised when onCompleted receives the unit.
                           unit->OnJumpComplete();
                           if (onCompleted) onCompleted(*unit);
                       })
                       .SetLink(Engine::Handle<Engine::Object>(this));
}

void BaseResource::Dispose() {
    // Stopped first, so the tween cannot go on moving a unit that a Disposed listener has taken
    // back.
    if (_jumpTweener.IsActive()) _jumpTweener.Kill();
    Disposed.Invoke(*this);
}

void BaseResource::SetDepot(IDepot* depot) { _depot = depot; }

void BaseResource::Init() { gameObject().SetActive(true); }

void BaseResource::Stop() { _jumpTweener.Kill(); }

// Listeners of Disposed stay connected; lastTargetPosition also stays, as Jump sets it anew.
void BaseResource::ForgetUse() {
    _jumpTweener.Kill();
    _jumpTweener = {};
    _depot.Reset();
    _targetDepot.Reset();
    _jumpProgress = 0.0f;
}

// Solves end = start + v * d + g * d * d / 2 for v, so duration must not be 0. A level throw of 2
// seconds at gravity -10 needs 10 upwards.
Engine::Vector3 BaseResource::GetRequiredForce(Engine::Vector3 start, Engine::Vector3 end, float duration) const {
    return {(end.x - start.x) / duration, (end.y - start.y - _gravity * (duration * duration) / 2.0f) / duration,
            (end.z - start.z) / duration};
}

// The same motion over a duration of 1, with t as progress. From height 0 to 2, t = 0.5 gives 7 *
// 0.5 - 1.25 = 2.25.
Engine::Vector3 BaseResource::GetTrajectoryPoint(Engine::Vector3 s, Engine::Vector3 e, float t) const {
    const float g = _gravity;
    return {s.x + (e.x - s.x) * t, s.y + (e.y - s.y - g / 2.0f) * t + g * (t * t) / 2.0f, s.z + (e.z - s.z) * t};
}

Engine::Vector3 BaseResource::JumpRoutine(Engine::Vector3 s, Engine::Vector3 e0, Engine::Vector3 current,
                                          float t) const {
    const float progress = std::clamp(t, 0.0f, 1.0f);
    const Engine::Vector3 p0 = GetTrajectoryPoint(s, e0, progress);
    const Engine::Vector3 p1 = GetTrajectoryPoint(s, current, progress);
    // Progress weighs the target's shift a second time, so the path bends gently: a target that
    // moved 4 units shifts the unit by 1 at half way and by 4 at the end.
    return p0 + (p1 - p0) * progress;
}

Engine::Vector3 BaseResource::TargetPosition() {
    if (IDepot* target = _targetDepot.Get()) {
        // A depot that is gone and one without an aim transform both leave the last known point in
        // use.
        if (Engine::Transform* aim = target->Transform()) lastTargetPosition = aim->position();
    }
    return lastTargetPosition;
}

}  // namespace HcUtils
