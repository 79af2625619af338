/*
 * Picks one of two source rectangles by screen shape and copies it onto its own every frame, so
 * changes to a source also carry over.
 */
#include "ui/OrientationFromRect.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiSystem.h"

namespace HalvernTools {

void OrientationFromRect::Awake() { Copy(); }
void OrientationFromRect::Update() { Copy(); }

void OrientationFromRect::Copy() {
    // A square screen counts as landscape.
    const bool portrait = Engine::Screen::width() < Engine::Screen::height();
    const Engine::RectTransform* source = (portrait ? vertical : horizontal).Get();
    // With no source for this shape, the last copied layout stays.
    if (source == nullptr) return;
    if (!curr) curr = &Engine::UiSystem::EnsureRectTransform(gameObject());
    Engine::RectTransform& own = *curr;
    own.SetPosition(source->position());
    own.SetAnchorMin(source->anchorMin());
    own.SetAnchorMax(source->anchorMax());
    own.SetAnchoredPosition(source->anchoredPosition());
    own.SetSizeDelta(source->sizeDelta());
}

}  // namespace HalvernTools
