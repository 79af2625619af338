#pragma once

// Awaitable tasks on C++20 coroutines. A function returning Task<T> that uses co_await or
// co_return is a task routine:
//   - it starts eagerly: everything up to its first real suspension runs inside the call;
//   - it resumes only on the main thread, from the frame scheduler (see FrameScheduler.h) or from
//     the completion of a task it awaits; nothing here starts a thread;
//   - `co_await task` gives the result or rethrows the task's exception; when the task is already
//     done the awaiter goes on without suspending;
//   - dropping a Task never stops its routine: the frame lives until it finishes (StartDetached
//     says so explicitly). A failure that nobody awaited or read reaches Log::Exception;
//   - a routine bound to an owner (`co_await CancelWhenDead(owner)` inside it, or `task.BindTo(owner)`
//     from outside) is destroyed instead of resumed once the owner is dead; its locals' destructors
//     run, and whoever awaits it reads TaskCanceledError (and is canceled in turn unless it catches it).
//     Cancellation is never logged.

#include <type_traits>
#include <utility>

#include "engine/base/Errors.h"
#include "engine/tasks/TaskCanceledError.h"
#include "engine/tasks/detail/TaskCore.h"

namespace Engine {

template <class T>
class Task;

namespace detail {

template <class T>
struct ResultRef {
    using type = const T&;
};
template <>
struct ResultRef<void> {
    using type = void;
};

// The awaiter of `co_await task`. MoveResult: the Task was an rvalue, so the value may be moved out.
template <class T, bool MoveResult>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> awaited) noexcept : state(std::move(awaited)) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;
    // A frame destroyed while suspended here stops waiting.
    ~TaskAwaiter() {
        if (waiting) state->RemoveContinuation(waiting);
    }

    [[nodiscard]] bool await_ready() const {
        if (!state) throw EngineError("Task: awaiting an empty task");
        return state->IsDone();
    }
    template <TaskPromiseType P>
    void await_suspend(std::coroutine_handle<P> handle) {
        state->AddContinuation({handle, &handle.promise()});
        waiting = handle;
    }
    T await_resume() {
        waiting = {};
        state->RethrowIfFailed();
        // A finished task that did not fail holds its value, which the optional-access check cannot see.
        if constexpr (!std::is_void_v<T>) {
            if constexpr (MoveResult) {
                return std::move(*state->value);   // NOLINT(bugprone-unchecked-optional-access)
            } else {
                return *state->value;   // NOLINT(bugprone-unchecked-optional-access)
            }
        }
    }

private:
    std::shared_ptr<TaskState<T>> state;
    std::coroutine_handle<> waiting;
};

template <class T>
class TaskPromise final : public PromiseBase {
public:
    Task<T> get_return_object();
    void return_value(T result) {
        Typed().value.emplace(std::move(result));
        state->SetSucceeded();
    }

private:
    TaskState<T>& Typed() noexcept { return static_cast<TaskState<T>&>(*state); }
};

template <>
class TaskPromise<void> final : public PromiseBase {
public:
    Task<void> get_return_object();
    void return_void() noexcept { state->SetSucceeded(); }
};

}  // namespace detail

// The handle to one task routine and, once it is done, to its outcome. Move-only; a default or
// moved-from Task is empty (every query is false; awaiting it or reading its result throws).
template <class T = void>
class [[nodiscard]] Task {
    static_assert(!std::is_reference_v<T>, "Task<T&> is not supported: return a pointer or a handle");

public:
    using promise_type = detail::TaskPromise<T>;

    Task() noexcept = default;
    Task(Task&&) noexcept = default;
    Task& operator=(Task&&) noexcept = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() = default;

    // - IsCompleted: done in any way (succeeded, faulted or canceled).
    // - IsFaulted: ended with an exception other than TaskCanceledError.
    [[nodiscard]] bool IsCompleted() const noexcept { return state && state->IsDone(); }
    [[nodiscard]] bool IsCompletedSuccessfully() const noexcept { return Is(TaskStatus::Succeeded); }
    [[nodiscard]] bool IsFaulted() const noexcept { return Is(TaskStatus::Faulted); }
    [[nodiscard]] bool IsCanceled() const noexcept { return Is(TaskStatus::Canceled); }
    [[nodiscard]] bool IsValid() const noexcept { return state != nullptr; }
    [[nodiscard]] TaskStatus Status() const noexcept { return state ? state->Status() : TaskStatus::Running; }

    // The exception the task ended with (TaskCanceledError when canceled); null while it runs or
    // when it succeeded. Reading it counts as handling the failure: it is not logged.
    [[nodiscard]] std::exception_ptr Error() const noexcept { return state ? state->Error() : nullptr; }

    // The result (Task<void>: nothing). Rethrows the task's exception; throws EngineError while the
    // task still runs or when the Task is empty.
    typename detail::ResultRef<T>::type Result() const {
        if (!state) throw EngineError("Task: reading the result of an empty task");
        if (!state->IsDone()) throw EngineError("Task: reading the result of a task that is still running");
        state->RethrowIfFailed();
        // NOLINTNEXTLINE(bugprone-unchecked-optional-access): a finished task that did not fail holds its value.
        if constexpr (!std::is_void_v<T>) return *state->value;
    }

    // Binds the still running routine to an owner: once the owner is dead, the routine is destroyed
    // instead of resumed. No effect on a finished task.
    Task& BindTo(Handle<Object> owner) & {
        Bind(owner);
        return *this;
    }
    Task&& BindTo(Handle<Object> owner) && {
        Bind(owner);
        return std::move(*this);
    }

    auto operator co_await() const& noexcept { return detail::TaskAwaiter<T, false>(state); }
    auto operator co_await() && noexcept { return detail::TaskAwaiter<T, true>(std::move(state)); }

private:
    friend class detail::TaskPromise<T>;
    explicit Task(std::shared_ptr<detail::TaskState<T>> newState) noexcept : state(std::move(newState)) {}

    [[nodiscard]] bool Is(TaskStatus status) const noexcept { return state && state->Status() == status; }
    void Bind(Handle<Object> owner) {
        if (state && state->frame != nullptr) state->frame->BindOwner(owner);
    }

    std::shared_ptr<detail::TaskState<T>> state;
};

// Lets a task run on with nobody awaiting it. If it fails, the exception reaches Log::Exception
// when it ends (at once when it has already failed); a canceled task ends silently.
template <class T>
void StartDetached(Task<T> task) {
    // Dropping the last Task leaves the routine to its frame; the shared state logs an unread
    // failure when the frame lets go of it.
    Task<T> dropped = std::move(task);
}

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    auto newState = std::make_shared<TaskState<T>>();
    Attach(newState, std::coroutine_handle<TaskPromise>::from_promise(*this));
    return Task<T>(std::move(newState));
}

inline Task<void> TaskPromise<void>::get_return_object() {
    auto newState = std::make_shared<TaskState<void>>();
    Attach(newState, std::coroutine_handle<TaskPromise>::from_promise(*this));
    return Task<void>(std::move(newState));
}

}  // namespace detail
}  // namespace Engine
