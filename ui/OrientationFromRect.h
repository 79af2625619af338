#pragma once

// Copies a portrait layout (vertical) or a landscape one (horizontal) onto its own rectangle,
// when created and every frame, by the screen's current shape.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace HalvernTools {

class OrientationFromRect final : public Engine::Component {
public:
    Engine::Handle<Engine::RectTransform> vertical;
    Engine::Handle<Engine::RectTransform> horizontal;

    void Awake() override;
    void Update() override;

private:
    void Copy();
    Engine::Handle<Engine::RectTransform> curr;
};

}  // namespace HalvernTools
