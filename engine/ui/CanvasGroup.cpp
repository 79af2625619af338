/*
 * Holds the settings a group applies to its subtree and answers whether controls below it may be
 * used. Each setter, and enabling or disabling the group, marks the UI as changed so that results
 * drawn from the old settings are renewed.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void CanvasGroup::SetAlpha(float value) {
    alphaValue = Mathf::Clamp01(value);
    UiSystem::MarkChanged();
}

void CanvasGroup::SetInteractable(bool value) {
    interactableValue = value;
    UiSystem::MarkChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    blocksRaycastsValue = value;
    UiSystem::MarkChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    ignoreParentGroupsValue = value;
    UiSystem::MarkChanged();
}

// Walks from the object itself up to the top of the hierarchy. With no active group on the way,
// interaction is allowed.
bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        for (const CanvasGroup* group : at->gameObject().GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled()) continue;
            // Tested before the ignore flag, so a group that ignores its parents can still forbid
            // interaction itself.
            if (!group->interactableValue) return false;
            if (group->ignoreParentGroupsValue) return true;
        }
    }
    return true;
}

void CanvasGroup::Awake() { UiSystem::EnsureRectTransform(gameObject()).attachments().canvasGroup = this; }
void CanvasGroup::OnEnable() { UiSystem::MarkChanged(); }
void CanvasGroup::OnDisable() { UiSystem::MarkChanged(); }

void CanvasGroup::OnDestroy() { detail::ClearAttachment(transform(), &detail::RectAttachments::canvasGroup, this); }

}  // namespace Engine
