#pragma once

// A value control between a minimum and a maximum. Setting the value clamps it to the range (and
// rounds it when wholeNumbers); onValueChanged is raised on every change, also when code sets it.
// Dragging is not part of this stand-in: game code and scenes set the value.

#include <algorithm>
#include <cmath>

#include "engine/core/Event.h"
#include "engine/reflect/Fwd.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Slider final : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    [[nodiscard]] float value() const noexcept { return sliderValue; }
    void SetValue(float newValue) {
        const float clamped = Clamped(newValue);
        if (clamped == sliderValue) return;
        sliderValue = clamped;
        onValueChanged.Invoke(sliderValue);
    }
    // The value as a fraction of the range; 0 for an empty range.
    [[nodiscard]] float normalizedValue() const noexcept {
        return maxValue == minValue ? 0.0f : (sliderValue - minValue) / (maxValue - minValue);
    }

private:
    friend void RegisterEngineUiTypes(TypeRegistry& registry);
    [[nodiscard]] float Clamped(float newValue) const {
        float result = std::clamp(newValue, std::min(minValue, maxValue), std::max(minValue, maxValue));
        if (wholeNumbers) result = std::round(result);
        return result;
    }
    float sliderValue = 0.0f;
};

}  // namespace Engine
