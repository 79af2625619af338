/*
 * Small components that pass scene events on to other parts of the game or turn a transform. Each
 * looks its target up when it is needed and does nothing without one, apart from the loader, which
 * asks for its scene unconditionally.
 */
#include "game/SceneComponents.h"

#include "ECSGame/Controller.h"
#include "ECSGame/levels/WinnableLocationsController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneService.h"
#include "engine/ui/Graphic.h"

namespace Pomvale {

using HalvernTools::ECSGame::WinnableLocationsController;

void Loader::Awake() { Engine::Runtime::Current().scenes().LoadScene(1); }

void GameManager::DoWin() {
    if (auto* levels = HalvernTools::ECSGame::Controller::Get<WinnableLocationsController>()) levels->DoWin();
}

void GameManager::DoLose() {
    if (auto* levels = HalvernTools::ECSGame::Controller::Get<WinnableLocationsController>()) levels->DoLose();
}

// playButton must be assigned before this runs, as the graphic is switched off only here; presses
// look the button up anew.
void PointerDownTransfer::Awake() {
    if (const Engine::Button* button = playButton.Get()) {
        if (Engine::Graphic* graphic = button->targetGraphic.Get()) graphic->raycastTarget = false;
    }
}

void PointerDownTransfer::OnPointerDown(Engine::PointerEventData& eventData) {
    Engine::Button* button = playButton.Get();
    if (button == nullptr) return;
    // Every pointer-down handler on the button's object, as the event system would call them.
    for (Engine::IPointerDownHandler* handler : button->gameObject().GetComponents<Engine::IPointerDownHandler>()) {
        // Skipping itself matters when this component sits on the button's own object: it would
        // otherwise call itself without end.
        if (handler != this) handler->OnPointerDown(eventData);
    }
}

void TransformRotator::Update() {
    Engine::Transform* turned = target.Get();
    if (turned == nullptr) return;
    // With rotation (0, 90, 0) and a frame of 0.02 s, y grows by 1.8 degrees.
    turned->SetEulerAngles(turned->eulerAngles() + rotation * Engine::Time::deltaTime());
}

}  // namespace Pomvale
