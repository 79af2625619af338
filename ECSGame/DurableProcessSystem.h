#pragma once

// The ticker of timed processes: every loop step it advances every process component T of the
// store by the controller's own delta (game time), and by the offline seconds the game-time
// controller hands out, for processes that tick offline. A process is never advanced once
// finished; OnFinished runs once, on the step in which it finishes. Nothing here removes finished
// processes: their owners do.

#include "ECSGame/Controller.h"
#include "ECSGame/DurableProcess.h"
#include "ECSGame/ECSUtils.h"
#include "ECSGame/IOfflineTimeReceiver.h"

namespace HalvernTools::ECSGame {

template <IDurableProcess T>
class AbstractDurableProcessSystem : public Controller, public IOfflineTimeReceiver {
public:
    // Advances every T of the store, in the store's order; offline steps skip processes that do
    // not tick offline.
    void Update(float deltaTime, bool offline) {
        Engine::EntityStore& store = manager();
        for (Engine::Entity entity : store.GetEntitiesWith<T>()) {
            if (!store.Exists(entity)) continue;   // an earlier OnFinished removed it
            T process;
            if (!store.TryGetComponent(entity, process)) continue;
            if ((offline && !process.ticksOffline) || process.paused || process.finished()) continue;
            DurableProcessUtils::Tick(process, deltaTime);
            store.SetComponent(entity, process);
            if (process.finished()) OnFinished(entity, process);
        }
    }

    void OnUpdate() override { Update(deltaTime(), false); }
    void ApplyOfflineTime(float seconds, OfflineType type) override {
        if (type != OfflineType::FirstLaunch) Update(seconds, true);
    }
    // Once, on the step in which a process finishes, with a copy of the finished process.
    virtual void OnFinished(Engine::Entity /*entity*/, T /*process*/) {}

    // Controller::Update stays reachable next to the ticker's own Update.
    using Controller::Update;
};

// The framework's ticker of DurableProcess components; one of the game's controllers.
class DurableProcessSystem : public AbstractDurableProcessSystem<DurableProcess> {};

}  // namespace HalvernTools::ECSGame
