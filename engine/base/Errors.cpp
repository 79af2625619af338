/*
 * Prints a failed invariant to stderr and aborts, and throws the error for a missing current
 * instance.
 */
#include "engine/base/Errors.h"

#include <cstdio>
#include <cstdlib>

namespace Engine::detail {

void AssertFailed(const char* file, int line, const char* message) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, message);
    std::abort();
}

void ThrowNoRuntime() { throw EngineError("Runtime: no engine runtime is running"); }

}  // namespace Engine::detail
