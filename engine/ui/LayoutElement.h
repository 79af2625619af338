#pragma once

// Overrides the sizes a layout group gives its object, or takes the object out of the layout
// (ignoreLayout): the group then neither places it nor leaves room for it. A negative size means
// "not set".

#include "engine/core/Component.h"

namespace Engine {

class LayoutElement final : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    // The layout of the parent group changes at the next UI pass.
    void SetIgnoreLayout(bool value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace Engine
