/*
 * Keeps a pointer to the mask in the attachments of its object's rect transform, and marks the UI
 * changed when the mask is enabled or disabled.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void RectMask::Awake() { UiSystem::EnsureRectTransform(gameObject()).attachments().mask = this; }
void RectMask::OnEnable() { UiSystem::MarkChanged(); }
void RectMask::OnDisable() { UiSystem::MarkChanged(); }

void RectMask::OnDestroy() { detail::ClearAttachment(transform(), &detail::RectAttachments::mask, this); }

}  // namespace Engine
