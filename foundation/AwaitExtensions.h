#pragma once

// Starting a task without waiting for it, so that its failure still reaches the engine log, and a
// named debug registry of such tasks. Main thread only: the registry takes no lock.
//
// The registry: `count` is the number of named tasks registered and not completed; `names` and
// `times` (the scaled game time at each start) are parallel lists in start order. A named task that
// fails (or is canceled) keeps its entry for the whole run, as a record that it never completed.

#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"

namespace HalvernTools {

class AwaitExtensions final {
public:
    // Awaits the task in a fire-and-forget routine; the caller goes on at once. A failure is
    // written to the log (Log::Exception) when the task fails, outside any caller.
    template <class T>
    static void WrapErrors(Engine::Task<T> task) {
        Engine::StartDetached(std::move(task));
    }
    template <class T>
    static void StartAsync(Engine::Task<T> task) {
        WrapErrors(std::move(task));
    }
    // The same, with the task registered under name until it completes normally.
    template <class T>
    static void WrapErrors(Engine::Task<T> task, std::string name) {
        Engine::StartDetached(Tracked(std::move(task), std::move(name)));
    }

    [[nodiscard]] static int count() noexcept;
    [[nodiscard]] static const std::vector<std::string>& names() noexcept;
    [[nodiscard]] static const std::vector<float>& times() noexcept;
    // One line per registered task: its age in whole seconds of scaled game time (truncated
    // toward zero), then its name, no separator, and a line feed. Empty for an empty registry.
    [[nodiscard]] static std::string debugText();

    // Empties the registry (tests; the registry otherwise lives for the whole run).
    static void ResetRegistry();

private:
    template <class T>
    static Engine::Task<void> Tracked(Engine::Task<T> task, std::string name) {
        Register(name);
        co_await std::move(task);   // a failure skips Unregister and goes on to the log
        Unregister(name);
    }
    static void Register(const std::string& name);
    static void Unregister(const std::string& name);
};

}  // namespace HalvernTools
