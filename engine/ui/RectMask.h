#pragma once

// Clips the UI below its object to its rectangle: pointer ray casts outside it miss the
// descendants (and a renderer does not draw them there). The scroll view's viewport has one.

#include "engine/core/Component.h"

namespace Engine {

class RectMask final : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace Engine
