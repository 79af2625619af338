#pragma once

// Runs a component's hook or a frame step so that an exception it throws is logged, with where it
// was thrown, and the frame goes on.

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Component.h"

namespace Engine {

template <class F>
void Guarded(const Component* component, const char* hookName, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        const std::string where = component != nullptr && Object::IsAlive(component)
                                      ? component->name() + "." + hookName
                                      : std::string(hookName);
        Log::Exception(std::string(error.what()) + " (in " + where + ")");
    } catch (...) {
        Log::Exception(std::string("unknown exception (in ") + hookName + ")");
    }
}

}  // namespace Engine
