#pragma once

// Catch-and-log: the engine runs every component hook, frame step, tween callback and posted function
// so that an exception it throws is logged and the frame goes on, and logs so the failure of a task
// that nobody read.

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Component.h"

namespace Engine {

// Runs `call`; an exception it throws is logged and goes no further. `errorLine(error)` makes the log
// line of a std::exception and `otherLine()` that of anything else, each only when it is needed.
template <class F, class ErrorLine, class OtherLine>
void GuardedCall(F&& call, ErrorLine&& errorLine, OtherLine&& otherLine) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Exception(errorLine(error));
    } catch (...) {
        Log::Exception(otherLine());
    }
}

// Runs a component's hook, or with no component a frame step, so that the log line of an exception it
// throws names where: "<what> (in <component's name>.<hookName>)", or "(in <hookName>)" with no
// component or one that the call destroyed.
template <class F>
void Guarded(const Component* component, const char* hookName, F&& call) {
    // Read before the call, which may free the component: afterwards only the table is asked.
    const ObjectId id = component != nullptr ? component->Id() : ObjectId{};
    GuardedCall(
        call,
        [component, id, hookName](const std::exception& error) {
            const bool alive = component != nullptr && detail::ObjectTable::Lookup(id) == component;
            const std::string where = alive ? component->name() + "." + hookName : std::string(hookName);
            return std::string(error.what()) + " (in " + where + ")";
        },
        [hookName] { return std::string("unknown exception (in ") + hookName + ")"; });
}

}  // namespace Engine
