#pragma once

// The engine's exception types: thrown only for broken preconditions, never for bad input.

#include <stdexcept>
#include <string>

namespace Engine {

// Dereferencing a handle whose target was destroyed.
class DeadHandleError final : public std::logic_error {
public:
    explicit DeadHandleError(const std::string& what) : std::logic_error(what) {}
};

// A broken precondition of an engine call (unknown type name, a component added twice where one is allowed).
class EngineError final : public std::runtime_error {
public:
    explicit EngineError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace Engine

// Internal invariant check, on in every build of this project: aborts with file, line and message.
#define HT_ASSERT(cond, message)                                                    \
    do {                                                                            \
        if (!(cond)) ::Engine::detail::AssertFailed(__FILE__, __LINE__, (message)); \
    } while (false)

namespace Engine::detail {
[[noreturn]] void AssertFailed(const char* file, int line, const char* message);
}
