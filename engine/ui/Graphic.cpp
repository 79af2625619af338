/*
 * Finds a graphic's canvas, fades its tint and registers it as the one its object draws. A fade
 * needs no update per frame: CrossFadeColor stores two colours, a start and a duration, and
 * tintColor works out the value from the unscaled clock when asked. Awake fills the graphic slot
 * of the rect transform's attachments and OnDestroy gives it up, while enabling and disabling only
 * mark the UI as changed.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

RectTransform& Graphic::rectTransform() const { return UiSystem::EnsureRectTransform(gameObject()); }

Canvas* Graphic::canvas() const {
    for (const Transform* at = &transform(); at != nullptr; at = at->parent()) {
        if (Canvas* found = at->gameObject().GetComponent<Canvas>(); found != nullptr && found->enabled()) return found;
    }
    return nullptr;
}

bool Graphic::IsRaycastLocationValid(Vector2 /*screenPoint*/, const Camera* /*eventCamera*/) const { return true; }

void Graphic::CrossFadeColor(Color target, float duration) {
    // Read before the other fields change, so a fade begun halfway through another starts from the
    // blended colour.
    tintFrom = tintColor();
    tintTo = target;
    tintStart = Time::unscaledTime();
    tintDuration = duration > 0.0f ? duration : 0.0f;
}

Color Graphic::tintColor() const {
    if (!(tintDuration > 0.0f)) return tintTo;
    // Half a second into a fade of 2 seconds, progress is 0.25.
    const float progress = std::clamp((Time::unscaledTime() - tintStart) / tintDuration, 0.0f, 1.0f);
    return Color::Lerp(tintFrom, tintTo, progress);
}

void Graphic::Awake() {
    detail::RectAttachments& attached = rectTransform().attachments();
    if (attached.graphic != nullptr && attached.graphic != this) {
        Log::Warning("UI: '%s' has more than one graphic; only the last one added is drawn", name().c_str());
    }
    attached.graphic = this;
    UiSystem::EnsureInstalled();
}

void Graphic::OnEnable() { UiSystem::MarkChanged(); }
void Graphic::OnDisable() { UiSystem::MarkChanged(); }

void Graphic::OnDestroy() { detail::ClearAttachment(transform(), &detail::RectAttachments::graphic, this); }

}  // namespace Engine
