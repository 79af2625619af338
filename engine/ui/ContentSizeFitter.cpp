/*
 * Keeps the rectangle's sizeFitter attachment pointing at this component from Awake to
 * destruction, and marks the UI as changed whenever fitting is switched on or off.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void ContentSizeFitter::Awake() {
    UiSystem::EnsureRectTransform(gameObject()).attachments().sizeFitter = this;
    UiSystem::EnsureInstalled();
}
void ContentSizeFitter::OnEnable() { UiSystem::MarkChanged(); }
void ContentSizeFitter::OnDisable() { UiSystem::MarkChanged(); }

void ContentSizeFitter::OnDestroy() {
    detail::ClearAttachment(transform(), &detail::RectAttachments::sizeFitter, this);
}

}  // namespace Engine
