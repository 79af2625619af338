#pragma once

// Work that would block the main thread (a mail send) runs on a thread of its own; the awaiting
// routine resumes on the main thread with its result. The worker hands the result back through
// FrameScheduler::Post, so the routine resumes in the first ResumeUpdateWaits after the work is done.
// The work must not touch engine objects: it runs beside the main thread. At shutdown the scheduler
// waits for running work to end and drops its result.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/base/Errors.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/detail/WaitLink.h"

namespace Engine {
namespace detail {

template <class T>
class WorkerWait final : public WaitLink {
public:
    explicit WorkerWait(std::function<T()> workToRun) : work(std::move(workToRun)) {}
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    template <TaskPromiseType P>
    void await_suspend(std::coroutine_handle<P> handle) {
        outcome = std::make_shared<Outcome>();
        SuspendOnWorker(handle, &handle.promise(), [result = outcome, body = std::move(work)]() noexcept {
            try {
                if constexpr (std::is_void_v<T>) {
                    body();
                } else {
                    result->value.emplace(body());
                }
            } catch (...) {
                result->error = std::current_exception();
            }
        });
    }
    T await_resume() {
        if (outcome->error) std::rethrow_exception(outcome->error);
        // NOLINTNEXTLINE(bugprone-unchecked-optional-access): work that did not fail has set the value.
        if constexpr (!std::is_void_v<T>) return std::move(*outcome->value);
    }

private:
    // Written by the worker, read on the main thread after the completion was posted.
    struct Outcome {
        std::conditional_t<std::is_void_v<T>, std::monostate, std::optional<T>> value;
        std::exception_ptr error;
    };
    std::function<T()> work;
    std::shared_ptr<Outcome> outcome;
};

}  // namespace detail

// Runs work on a new thread; the task completes on the main thread with its result, or faults with
// the exception it threw. An empty function faults the task with EngineError.
template <class T>
Task<T> RunOnWorker(std::function<T()> work) {
    if (!work) throw EngineError("RunOnWorker: no work to run");
    if constexpr (std::is_void_v<T>) {
        co_await detail::WorkerWait<T>(std::move(work));
    } else {
        co_return co_await detail::WorkerWait<T>(std::move(work));
    }
}

}  // namespace Engine
