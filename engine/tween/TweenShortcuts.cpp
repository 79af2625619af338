#include "engine/tween/TweenShortcuts.h"

#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

namespace Engine {

TweenHandle TweenLocalY(Transform& target, float to, float duration) {
    const Handle<Transform> moved(&target);
    return Tween::Float(target.localPosition().y, to, duration,
                        [moved](float y) {
                            if (Transform* at = moved.Get()) {
                                Vector3 local = at->localPosition();
                                local.y = y;
                                at->SetLocalPosition(local);
                            }
                        })
        .SetLink(Handle<Object>(&target));
}

TweenHandle TweenLocalScale(Transform& target, Vector3 to, float duration) {
    const Handle<Transform> scaled(&target);
    const Vector3 from = target.localScale();
    return Tween::Float(0.0f, 1.0f, duration,
                        [scaled, from, to](float t) {
                            if (Transform* at = scaled.Get()) at->SetLocalScale(from + (to - from) * t);
                        })
        .SetLink(Handle<Object>(&target));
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
