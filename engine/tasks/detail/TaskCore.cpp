/*
 * Ends task frames and passes their outcome to whoever awaits them, through a state that outlives
 * the frame. A finishing routine stores its outcome before FinishFrame runs, while CancelFrame
 * stores it after destroying the frame. Both then call NotifyAwaiters, which resumes or cancels
 * the waiting frames, so one ending can run up a whole chain of awaiting tasks inside a single
 * call. Nothing here locks, so states and frames belong to one thread.
 */
#include "engine/tasks/detail/TaskCore.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Guarded.h"
#include "engine/tasks/TaskCanceledError.h"

namespace Engine::detail {
namespace {

void LogFailure(const std::exception_ptr& error) noexcept {
    GuardedCall([&error] { std::rethrow_exception(error); },
                [](const std::exception& exception) { return std::string(exception.what()); },
                [] { return std::string("Task: failed with an exception that is not a std::exception"); });
}

const char* CancelText(CancelReason reason) noexcept {
    return reason == CancelReason::OwnerDestroyed ? "Task: canceled, its owner was destroyed"
                                                  : "Task: canceled, the frame scheduler shut down";
}

}  // namespace

// --- Section: shared state ---

TaskStateBase::~TaskStateBase() {
    if (status == TaskStatus::Faulted && !observed) LogFailure(error);
}

std::exception_ptr TaskStateBase::Error() noexcept {
    observed = true;
    return error;
}

void TaskStateBase::RethrowIfFailed() {
    observed = true;
    if (error) std::rethrow_exception(error);
}

void TaskStateBase::SetFailed(std::exception_ptr exception) noexcept {
    error = std::move(exception);
    status = TaskStatus::Faulted;
    try {
        // An exception_ptr cannot be asked for its type, so it is rethrown here just to tell
        // cancellation from failure.
        std::rethrow_exception(error);
    } catch (const TaskCanceledError&) {
        status = TaskStatus::Canceled;
    } catch (...) {
    }
}

void TaskStateBase::SetCanceled(CancelReason reason) noexcept {
    status = TaskStatus::Canceled;
    try {
        error = std::make_exception_ptr(TaskCanceledError(CancelText(reason)));
    } catch (...) {
        // If building the error throws, that exception is kept instead, so error is never null and
        // awaiters still have something to rethrow.
        error = std::current_exception();
    }
}

void TaskStateBase::AddContinuation(Continuation continuation) { continuations.push_back(continuation); }

void TaskStateBase::RemoveContinuation(std::coroutine_handle<> handle) noexcept {
    // Finding no match is normal: NotifyAwaiters has already unlisted an awaiter that it then
    // cancels, and the awaiter's destructor calls this again.
    std::erase_if(continuations, [handle](const Continuation& c) { return c.handle == handle; });
}

bool TaskStateBase::AllAwaitersDue() const noexcept {
    // all_of is true for an empty list, which would cancel every task that nobody awaits.
    if (continuations.empty()) return false;
    return std::all_of(continuations.begin(), continuations.end(),
                       [](const Continuation& c) { return c.promise->ShouldCancel(); });
}

void TaskStateBase::NotifyAwaiters(bool cascade) noexcept {
    // Taken one at a time from the live list: resuming one awaiter may destroy another, which
    // then removes itself from the list before its turn.
    while (!continuations.empty()) {
        const Continuation next = continuations.front();
        continuations.erase(continuations.begin());
        if (cascade) {
            next.promise->CancelFrame(CancelReason::Shutdown, true);
        } else {
            ResumeOrCancel(next);
        }
    }
}

// --- Section: frames ---

void ResumeOrCancel(Continuation continuation) noexcept {
    if (continuation.promise->ShouldCancel()) {
        continuation.promise->CancelFrame(CancelReason::OwnerDestroyed, false);
    } else {
        continuation.handle.resume();
    }
}

PromiseBase::~PromiseBase() {
    if (state) state->frame = nullptr;
}

void PromiseBase::Attach(std::shared_ptr<TaskStateBase> newState, std::coroutine_handle<> newSelf) noexcept {
    state = std::move(newState);
    self = newSelf;
    state->frame = this;
}

void PromiseBase::BindOwner(Handle<Object> newOwner) noexcept {
    owner = newOwner;
    hasOwner = true;
}

bool PromiseBase::ShouldCancel() const noexcept {
    // An unbound routine has a null owner too; hasOwner keeps it from looking dead.
    if (hasOwner && owner.Get() == nullptr) return true;
    // Recurses upwards: if A awaits B and B awaits C, a dead owner of A makes C due as well,
    // unless C has another awaiter that is not due.
    return state && state->AllAwaitersDue();
}

void PromiseBase::CancelFrame(CancelReason reason, bool cascade) noexcept {
    // The promise dies with the frame: keep the state and the handle on the stack.
    std::shared_ptr<TaskStateBase> keep = state;
    const std::coroutine_handle<> frameHandle = self;
    frameHandle.destroy();
    keep->SetCanceled(reason);
    keep->NotifyAwaiters(cascade);
}

void PromiseBase::FinishFrame() noexcept {
    std::shared_ptr<TaskStateBase> keep = state;
    const std::coroutine_handle<> frameHandle = self;
    // Legal because the frame is suspended at its final await; from here only the locals on this
    // stack may be used.
    frameHandle.destroy();
    keep->NotifyAwaiters(false);
}

}  // namespace Engine::detail
