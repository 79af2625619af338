/*
 * Fill does all the stretching; one component calls it once from Awake, while the other keeps its
 * rectangle in a handle and calls it from every Update.
 */
#include "ui/FillParentRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace HalvernTools {

void FillParentRect::Fill(Engine::RectTransform& rect) {
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchorMin(Engine::Vector2::zero);
    rect.SetAnchorMax(Engine::Vector2::one);
    rect.SetLocalRotation(Engine::Quaternion::identity);
    rect.SetLocalScale(Engine::Vector3::one);
    // Offsets are measured from the anchors, so zero puts the edges on the parent's only once the
    // anchors are set.
    rect.SetOffsetMin(Engine::Vector2::zero);
    rect.SetOffsetMax(Engine::Vector2::zero);
}

void FillParentRect::Awake() { Fill(Engine::UiSystem::EnsureRectTransform(gameObject())); }

void FillParentRectAlways::Awake() { rect = &Engine::UiSystem::EnsureRectTransform(gameObject()); }

void FillParentRectAlways::Update() {
    if (Engine::RectTransform* own = rect.Get()) FillParentRect::Fill(*own);
}

}  // namespace HalvernTools
