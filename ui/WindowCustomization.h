#pragma once

#include "engine/assets/Fwd.h"
#include "engine/core/Component.h"
#include "engine/ui/Fwd.h"

namespace HalvernTools {

// Placed on a window template: when created it applies fonts and pictures from a module's
// settings asset to the window's labels and images.
class WindowCustomization : public Engine::Component {
public:
    void Awake() override;
    virtual void Customize() = 0;

    // Each sets the value only when both the target and the value are present.
    static void SetFont(Engine::Label* label, Engine::Font* font);
    static void SetPic(Engine::Image* image, Engine::Sprite* sprite);
};

}  // namespace HalvernTools
