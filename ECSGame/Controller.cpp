/*
 * Lets a controller measure its own time step from the running root's clock, and find that root,
 * the active world's store or another controller.
 */
#include "ECSGame/Controller.h"

#include <algorithm>

#include "ECSGame/GameRoot.h"
#include "engine/entities/World.h"

namespace HalvernTools::ECSGame {

GameRoot<void>* Controller::root() noexcept { return GameRoot<void>::instance(); }

Engine::EntityStore& Controller::manager() { return Engine::World::Active().store(); }

Controller* Controller::GetByType(const Engine::TypeInfo& type) {
    GameRoot<void>* running = root();
    return running == nullptr ? nullptr : running->Get(type);
}

void Controller::OnCreate() {
    EntitySystem::OnCreate();
    SetEnabled(false);
}

void Controller::Update() {
    GameRoot<void>* running = root();
    const double now = running == nullptr ? 0.0 : running->timeAsDouble();
    // A negative lastUpdateTime marks the first update: game times 2.0 and then 2.5 give deltas 0
    // and 0.5.
    delta = lastUpdateTime < 0.0 ? 0.0f : static_cast<float>(std::max(0.0, now - lastUpdateTime));
    lastUpdateTime = now;
    OnUpdate();
}

}  // namespace HalvernTools::ECSGame
