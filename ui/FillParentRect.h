#pragma once

// Stretches a rectangle over its whole parent: pivot at the centre, anchors at the parent's
// corners, no rotation, scale 1 and no offsets. FillParentRect does it to its own rectangle once,
// when created; FillParentRectAlways keeps doing it every frame.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace HalvernTools {

class FillParentRect final : public Engine::Component {
public:
    static void Fill(Engine::RectTransform& rect);

    void Awake() override;
};

class FillParentRectAlways final : public Engine::Component {
public:
    void Awake() override;
    void Update() override;

private:
    Engine::Handle<Engine::RectTransform> rect;
};

}  // namespace HalvernTools
