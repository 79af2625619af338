#pragma once

// Small builders for UI tests: an overlay canvas (scale 1 on the headless 1080 x 1920 screen, so
// canvas units are pixels), rectangles and an event system, made in code.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace TestSupport {

inline Engine::Canvas& MakeCanvas(const std::string& name = "Canvas") {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    return object.AddComponent<Engine::Canvas>();
}

// A rectangle anchored at its parent's centre.
inline Engine::RectTransform& MakeRect(const std::string& name, Engine::Transform& parent,
                                       Engine::Vector2 anchoredPosition = Engine::Vector2::zero,
                                       Engine::Vector2 size = {100.0f, 100.0f}) {
    Engine::GameObject& object = Engine::GameObject::Create(name, &parent);
    Engine::RectTransform& rect = Engine::UiSystem::EnsureRectTransform(object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(anchoredPosition);
    return rect;
}

// A rectangle with an image that takes ray casts.
inline Engine::RectTransform& MakeImageRect(const std::string& name, Engine::Transform& parent,
                                            Engine::Vector2 anchoredPosition = Engine::Vector2::zero,
                                            Engine::Vector2 size = {100.0f, 100.0f}) {
    Engine::RectTransform& rect = MakeRect(name, parent, anchoredPosition, size);
    rect.gameObject().AddComponent<Engine::Image>();
    return rect;
}

inline Engine::EventSystem& MakeEventSystem() {
    return Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
}

}  // namespace TestSupport
