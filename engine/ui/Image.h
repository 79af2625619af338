#pragma once

// A UI picture: a sprite (or a plain rectangle without one) tinted by the graphic's colour.
// A filled image shows only fillAmount of itself, as fillMethod says.

#include "engine/assets/Sprite.h"
#include "engine/base/Handle.h"
#include "engine/reflect/Fwd.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Image final : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    Handle<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    [[nodiscard]] float fillAmount() const noexcept { return fillAmountValue; }
    void SetFillAmount(float value) noexcept;   // clamped to 0..1; NaN gives 0

    // The sprite's size in canvas units; zero without a sprite.
    [[nodiscard]] Vector2 preferredSize() const override;
    // Sizes the rectangle to the sprite.
    void SetNativeSize();

private:
    friend void RegisterEngineUiTypes(TypeRegistry& registry);
    float fillAmountValue = 1.0f;
};

}  // namespace Engine
