#pragma once

// Grows its object to scale while a pointer is down on it and shrinks it back after, moving the
// scale by at most speed per second of game time.

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace HalvernTools {

class ButtonScale final : public Engine::Component,
                          public Engine::IPointerDownHandler,
                          public Engine::IPointerUpHandler {
public:
    float scale = 1.2f;
    float targetScale = 1.0f;
    float currScale = 1.0f;
    float speed = 5.0f;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void Update() override;
};

}  // namespace HalvernTools
