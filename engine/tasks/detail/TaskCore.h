#pragma once

// The machinery under Task<T>, not API (use Task.h and Awaitables.h).
//
// Who owns what: a task's coroutine frame owns itself while it runs and destroys itself when it
// finishes or is canceled. The frame and every Task object that refers to it share one TaskState,
// so a dropped Task never takes the running frame with it, and a finished task's result outlives
// its frame. A frame suspended on another task is listed in that task's state as a continuation
// and is resumed (on the main thread, inside whatever resumed the awaited task) when it finishes.

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Object.h"

namespace Engine {

enum class TaskStatus { Running, Succeeded, Faulted, Canceled };

namespace detail {

class PromiseBase;

// A frame suspended on a task, with its promise for the owner check before it resumes.
struct Continuation {
    std::coroutine_handle<> handle;
    PromiseBase* promise = nullptr;
};

enum class CancelReason { OwnerDestroyed, Shutdown };

class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    // A failure that nobody awaited or read reaches the log here, when the last holder lets go.
    virtual ~TaskStateBase();

    [[nodiscard]] TaskStatus Status() const noexcept { return status; }
    [[nodiscard]] bool IsDone() const noexcept { return status != TaskStatus::Running; }
    // The failure, marked as seen; null when the task succeeded or still runs.
    [[nodiscard]] std::exception_ptr Error() noexcept;
    // Marks the failure as seen and rethrows it.
    void RethrowIfFailed();

    void SetSucceeded() noexcept { status = TaskStatus::Succeeded; }
    // Faulted, or Canceled when the exception is a TaskCanceledError.
    void SetFailed(std::exception_ptr exception) noexcept;
    void SetCanceled(CancelReason reason) noexcept;

    void AddContinuation(Continuation continuation);
    void RemoveContinuation(std::coroutine_handle<> handle) noexcept;
    [[nodiscard]] bool HasAwaiters() const noexcept { return !continuations.empty(); }
    // True when there are awaiters and every one of them is due for cancellation itself.
    [[nodiscard]] bool AllAwaitersDue() const noexcept;
    // Once the task is done and its frame gone: resumes its awaiters in the order they began
    // waiting, or with cascade destroys them unresumed.
    void NotifyAwaiters(bool cascade) noexcept;

    // The running frame's promise; null once the frame is gone.
    PromiseBase* frame = nullptr;

private:
    TaskStatus status = TaskStatus::Running;
    std::exception_ptr error;
    bool observed = false;
    std::vector<Continuation> continuations;
};

template <class T>
class TaskState final : public TaskStateBase {
public:
    std::optional<T> value;
};

template <>
class TaskState<void> final : public TaskStateBase {};

// Resumes a suspended task frame, or destroys it instead when it is due for cancellation.
void ResumeOrCancel(Continuation continuation) noexcept;

struct FinalAwaiter {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) noexcept {
        handle.promise().FinishFrame();
    }
    void await_resume() const noexcept {}
};

// Base of every task coroutine's promise. Tasks start eagerly: the first step runs inside the call.
class PromiseBase {
public:
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    [[nodiscard]] std::suspend_never initial_suspend() const noexcept { return {}; }
    [[nodiscard]] FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { state->SetFailed(std::current_exception()); }

    // From now on the frame is destroyed instead of resumed once the owner is dead.
    void BindOwner(Handle<Object> newOwner) noexcept;
    // Due for cancellation: its owner is dead, or every frame awaiting it is due itself (so that a
    // helper task never runs on for a routine that will not resume).
    [[nodiscard]] bool ShouldCancel() const noexcept;
    // Destroys the suspended frame (its locals' destructors run) and marks the task canceled; then
    // resumes its awaiters, which read TaskCanceledError, or with cascade destroys them too.
    void CancelFrame(CancelReason reason, bool cascade) noexcept;
    // At the final suspension: destroys the frame, then wakes the awaiters.
    void FinishFrame() noexcept;

protected:
    PromiseBase() = default;
    ~PromiseBase();
    void Attach(std::shared_ptr<TaskStateBase> newState, std::coroutine_handle<> newSelf) noexcept;

    std::shared_ptr<TaskStateBase> state;

private:
    std::coroutine_handle<> self;
    Handle<Object> owner;
    bool hasOwner = false;
};

template <class P>
concept TaskPromiseType = std::derived_from<P, PromiseBase>;

}  // namespace detail
}  // namespace Engine
