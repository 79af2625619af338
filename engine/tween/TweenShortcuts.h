#pragma once

// Shortcuts of the tweening package for the usual moves of one object: its world position and
// rotation, its local height, depth, turn and scale, the opacity of a UI graphic. Each tweens from
// the target's value at the moment it is made to `to` over duration seconds of engine time (the
// default easing), and is linked to the target, so it dies with it. Main thread only.

#include "engine/core/Fwd.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Fwd.h"

namespace Engine {

TweenHandle TweenPosition(Transform& target, Vector3 to, float duration);
// The world rotation to the one of those Euler angles (degrees), the shortest way round.
TweenHandle TweenRotation(Transform& target, Vector3 toEulerAngles, float duration);
TweenHandle TweenLocalY(Transform& target, float to, float duration);
TweenHandle TweenLocalZ(Transform& target, float to, float duration);
// The local Euler angles (degrees) moved as numbers from the current ones, so a turn may go
// beyond 360 degrees (and incremental loops keep turning).
TweenHandle TweenLocalEulerAngles(Transform& target, Vector3 to, float duration);
TweenHandle TweenLocalScale(Transform& target, Vector3 to, float duration);
// The colour's alpha only; red, green and blue stay.
TweenHandle TweenAlpha(Graphic& target, float to, float duration);

}  // namespace Engine
