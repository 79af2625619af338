#pragma once

// The instance of a runtime's service that is current: the current runtime's. Runtimes nest, so
// making an instance current hands back the one it replaced, for the runtime to put back at its end.
// Main thread only.

namespace Engine {
namespace detail {
[[noreturn]] void ThrowNoRuntime();
}  // namespace detail

template <class T>
class CurrentInstance {
public:
    // Throws EngineError when no runtime is running.
    [[nodiscard]] static T& Current() {
        if (current == nullptr) detail::ThrowNoRuntime();
        return *current;
    }
    [[nodiscard]] static T* CurrentOrNull() noexcept { return current; }
    static T* SetCurrent(T* instance) noexcept {
        T* previous = current;
        current = instance;
        return previous;
    }

private:
    static inline T* current = nullptr;
};

}  // namespace Engine
