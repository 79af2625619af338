/*
 * Registers the element in its RectTransform's attachments, where layout groups look it up, and
 * marks the UI changed when the element is enabled, disabled or has its ignoreLayout set through
 * the setter.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void LayoutElement::SetIgnoreLayout(bool value) {
    ignoreLayout = value;
    UiSystem::MarkChanged();
}

void LayoutElement::Awake() { UiSystem::EnsureRectTransform(gameObject()).attachments().layoutElement = this; }
void LayoutElement::OnEnable() { UiSystem::MarkChanged(); }
void LayoutElement::OnDisable() { UiSystem::MarkChanged(); }

void LayoutElement::OnDestroy() { detail::ClearAttachment(transform(), &detail::RectAttachments::layoutElement, this); }

}  // namespace Engine
