#pragma once

// The functions a runtime runs every frame in its early phase (before any frame step) and its late
// phase (after deferred destroys). Systems run in the order added, those placed before others
// first; one added while its phase runs joins that run when it goes after the others. The runtime
// owns its systems and makes them current with itself.

#include <cstdint>
#include <deque>
#include <functional>

#include "engine/base/Current.h"

namespace Engine {

enum class FramePhase { Early, Late };
// Where a system goes in its phase: after the systems there (the usual place), or ahead of every
// system placed after others (such systems run among themselves in the order added).
enum class SystemPlace { AfterOthers, BeforeOthers };
// Names an added system for its removal; 0 is never issued.
using SystemId = std::uint64_t;

class FrameSystems final : public CurrentInstance<FrameSystems> {
public:
    SystemId Add(FramePhase phase, std::function<void()> system, SystemPlace place = SystemPlace::AfterOthers);
    // The system runs no more, from this moment on (also when it removes itself while it runs).
    // Unknown or removed ids are ignored.
    void Remove(SystemId id) noexcept;
    // Every system of the phase; what names the phase in the log when a system throws.
    void Run(FramePhase phase, const char* what);
    // Drops the systems removed since the last call (at the start of a frame).
    void Compact();

private:
    struct FrameSystem {
        SystemId id = 0;   // 0 once removed; its function goes at the next frame's start
        std::function<void()> run;
    };
    // Deques, so that a system added while the phase runs moves none that is running.
    struct PhaseSystems {
        std::deque<FrameSystem> first;
        std::deque<FrameSystem> others;
    };

    PhaseSystems earlySystems;
    PhaseSystems lateSystems;
    SystemId lastSystemId = 0;
    bool systemsRemoved = false;
};

}  // namespace Engine
