/*
 * Builds tweens that carry one property of a target from its present value to a given one. The
 * transform versions read the start value, work out the end value and hand both to TweenTransform
 * with a setter; it animates a progress number and mixes the two values at each update. The
 * single-axis versions first go through TweenLocalAxis, while TweenAlpha tweens its number
 * directly. The update callbacks reach the target through a Handle and do nothing once it no
 * longer resolves.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Graphic.h"

namespace Engine {

namespace {

// The value at progress t from a to b: exactly b at 1; t runs past 1 in incremental loops.
float Between(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
Vector3 Between(Vector3 a, Vector3 b, float t) { return t == 1.0f ? b : Vector3::LerpUnclamped(a, b, t); }
// Returning b itself at the end avoids the rounding error that interpolation could leave in the
// final pose.
Quaternion Between(Quaternion a, Quaternion b, float t) { return t == 1.0f ? b : Quaternion::Slerp(a, b, t); }

// A tween of progress from 0 (from, the value when made) to 1 (to); apply(target, value) sets it.
template <class Value, class Apply>
TweenHandle TweenTransform(Transform& target, Value from, Value to, float duration, Apply apply) {
    // The callback outlives this call, so it keeps a Handle instead of the reference, which could
    // dangle.
    const Handle<Transform> moved(&target);
    // Easing and loops act on the progress, not on the value. From 10 to 30 with incremental
    // loops, an eased progress of 1.5 in the second pass gives 10 + 20 * 1.5 = 40.
    return Tween::Float(0.0f, 1.0f, duration,
                        [moved, from, to, apply](float t) {
                            if (Transform* at = moved.Get()) apply(*at, Between(from, to, t));
                        })
        .SetLink(Handle<Object>(&target));
}

// The local position with one axis (0 x, 1 y, 2 z) tweened.
TweenHandle TweenLocalAxis(Transform& target, int axis, float to, float duration) {
    return TweenTransform(target, target.localPosition()[axis], to, duration, [axis](Transform& at, float value) {
        // The position is read afresh at every update, so the other two axes keep what other code
        // or a tween of another axis gave them.
        Vector3 local = at.localPosition();
        local[axis] = value;
        at.SetLocalPosition(local);
    });
}

}  // namespace

TweenHandle TweenPosition(Transform& target, Vector3 to, float duration) {
    return TweenTransform(target, target.position(), to, duration,
                          [](Transform& at, Vector3 value) { at.SetPosition(value); });
}

TweenHandle TweenRotation(Transform& target, Vector3 toEulerAngles, float duration) {
    // The angles become one quaternion before the tween starts, so whole turns are lost: 370
    // degrees about an axis ends where 10 does, without an extra turn.
    return TweenTransform(target, target.rotation(), Quaternion::Euler(toEulerAngles), duration,
                          [](Transform& at, Quaternion value) { at.SetRotation(value); });
}

TweenHandle TweenLocalY(Transform& target, float to, float duration) { return TweenLocalAxis(target, 1, to, duration); }

TweenHandle TweenLocalZ(Transform& target, float to, float duration) { return TweenLocalAxis(target, 2, to, duration); }

TweenHandle TweenLocalEulerAngles(Transform& target, Vector3 to, float duration) {
    // The three angles are mixed as plain numbers and turned into a rotation only when applied.
    // From 0 to 720 about one axis, progress 0.25 gives 180 degrees and 0.5 gives 360, so the
    // object makes two full turns.
    return TweenTransform(target, target.localEulerAngles(), to, duration,
                          [](Transform& at, Vector3 value) { at.SetLocalRotation(Quaternion::Euler(value)); });
}

TweenHandle TweenLocalScale(Transform& target, Vector3 to, float duration) {
    return TweenTransform(target, target.localScale(), to, duration,
                          [](Transform& at, Vector3 value) { at.SetLocalScale(value); });
}

TweenHandle TweenAlpha(Graphic& target, float to, float duration) {
    const Handle<Graphic> faded(&target);
    return Tween::Float(target.color.a, to, duration,
                        [faded](float alpha) {
                            if (Graphic* shown = faded.Get()) shown->color.a = alpha;
                        })
        .SetLink(Handle<Object>(&target));
}

}  // namespace Engine
