#pragma once

// Alpha, interaction and ray-cast blocking for a whole UI subtree. Groups combine down the
// hierarchy (alpha multiplies, the flags must all allow) up to a group that ignores its parents.

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/reflect/Fwd.h"

namespace Engine {

class CanvasGroup final : public Component {
public:
    [[nodiscard]] float alpha() const noexcept { return alphaValue; }
    void SetAlpha(float value);   // clamped to 0..1
    [[nodiscard]] bool interactable() const noexcept { return interactableValue; }
    void SetInteractable(bool value);
    [[nodiscard]] bool blocksRaycasts() const noexcept { return blocksRaycastsValue; }
    void SetBlocksRaycasts(bool value);
    [[nodiscard]] bool ignoreParentGroups() const noexcept { return ignoreParentGroupsValue; }
    void SetIgnoreParentGroups(bool value);

    // Whether the enabled groups on the object and above it let its controls be used.
    [[nodiscard]] static bool AllowsInteraction(const GameObject& object);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend void RegisterEngineUiTypes(TypeRegistry& registry);
    float alphaValue = 1.0f;
    bool interactableValue = true;
    bool blocksRaycastsValue = true;
    bool ignoreParentGroupsValue = false;
};

}  // namespace Engine
