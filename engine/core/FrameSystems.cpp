/*
 * Keeps per-frame functions in two deques for each phase and runs them in order. Removal only
 * zeroes an id, and Compact later erases the marked entries, so it must not be called while Run is
 * walking the deques.
 */
#include "engine/core/FrameSystems.h"

#include "engine/core/Guarded.h"

namespace Engine {

SystemId FrameSystems::Add(FramePhase phase, std::function<void()> system, SystemPlace place) {
    PhaseSystems& systems = phase == FramePhase::Early ? earlySystems : lateSystems;
    // Incremented first, so ids start at 1 and 0 is free to mark a removed system.
    const SystemId id = ++lastSystemId;
    (place == SystemPlace::BeforeOthers ? systems.first : systems.others).push_back({id, std::move(system)});
    return id;
}

void FrameSystems::Remove(SystemId id) noexcept {
    // Without this, 0 would match an entry already marked as removed.
    if (id == 0) return;
    // Only marked here: the system may be the one running now.
    for (std::deque<FrameSystem>* list :
         {&earlySystems.first, &earlySystems.others, &lateSystems.first, &lateSystems.others}) {
        for (FrameSystem& system : *list) {
            if (system.id != id) continue;
            system.id = 0;
            systemsRemoved = true;
            return;
        }
    }
}

void FrameSystems::Run(FramePhase phase, const char* what) {
    PhaseSystems& systems = phase == FramePhase::Early ? earlySystems : lateSystems;
    // By index: a system may add others, which a deque takes without moving the running one.
    for (std::deque<FrameSystem>* list : {&systems.first, &systems.others}) {
        // The size is read again on each pass: if the second of three systems appends one, it runs
        // as the fourth.
        for (std::size_t i = 0; i < list->size(); ++i) {
            FrameSystem& system = (*list)[i];
            if (system.id != 0) Guarded(nullptr, what, system.run);
        }
    }
}

void FrameSystems::Compact() {
    if (!systemsRemoved) return;
    systemsRemoved = false;
    for (std::deque<FrameSystem>* list :
         {&earlySystems.first, &earlySystems.others, &lateSystems.first, &lateSystems.others}) {
        std::erase_if(*list, [](const FrameSystem& system) { return system.id == 0; });
    }
}

}  // namespace Engine
