#pragma once

// The developer tools' page templates as they ship, put on a screen-space canvas of their own
// over the running garden (the game's first scene and the frames after it). The canvas counts
// 1080 units across, as the pages are laid out.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ResourceService.h"
#include "engine/scene/SceneService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace AppTests {

struct PageOverGarden {
    Engine::Canvas* canvas = nullptr;
    Engine::RectTransform* area = nullptr;   // the page's parent: the top part of the screen
    Engine::GameObject* page = nullptr;
};

// Starts the game when no scene is loaded yet, then adds the page over it, covering the top
// fraction of the screen.
inline PageOverGarden ShowPage(const std::string& templateName, float fraction = 1.0f) {
    PageOverGarden shown;
    Engine::GameObject& canvasObject = Engine::GameObject::Create("PagesCanvas");
    shown.canvas = &canvasObject.AddComponent<Engine::Canvas>();
    shown.canvas->sortingOrder = 100;
    shown.canvas->SetScaleFactor(static_cast<float>(Engine::Screen::width()) / 1080.0f);
    Engine::GameObject& areaObject = Engine::GameObject::Create("Area", &canvasObject.transform());
    shown.area = &Engine::UiSystem::EnsureRectTransform(areaObject);
    shown.area->SetAnchorMin({0.0f, 1.0f - fraction});
    shown.area->SetAnchorMax({1.0f, 1.0f});
    shown.area->SetSizeDelta({0.0f, 0.0f});
    shown.area->SetAnchoredPosition({0.0f, 0.0f});
    Engine::GameObject* original = Engine::Resources::Load<Engine::GameObject>(templateName);
    if (original != nullptr) shown.page = &Engine::Instantiate(*original, shown.area);
    return shown;
}

}  // namespace AppTests
