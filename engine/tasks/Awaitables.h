#pragma once

// The waits a task routine can co_await. Each one registers with FrameScheduler::Current() when it
// suspends (an EngineError inside the routine when there is no current scheduler) and resumes on the
// main thread by the rules in FrameScheduler.h. They can only be awaited inside a Task routine.
//
//   co_await WaitForSeconds(0.5f);          // scaled time: stands still at time scale 0
//   co_await WaitForSecondsRealtime(0.5f);  // unscaled time
//   co_await NextFrame();                   // the next frame's wait step
//   co_await WaitForEndOfFrame();           // the end of this frame
//   co_await WaitUntil([&] { return ready; });
//   co_await CancelWhenDead(this);          // the rest of the routine is bound to an owner

#include <functional>
#include <utility>

#include "engine/base/Handle.h"
#include "engine/tasks/detail/WaitLink.h"

namespace Engine {
namespace detail {

// A wait on seconds of scaled or real time. Zero or less goes on without suspending.
class SecondsWait final : public WaitLink {
public:
    SecondsWait(float waitSeconds, bool isRealTime) noexcept : seconds(waitSeconds), realTime(isRealTime) {}
    [[nodiscard]] bool await_ready() const noexcept { return !(seconds > 0.0f); }
    template <TaskPromiseType P>
    void await_suspend(std::coroutine_handle<P> handle) {
        Suspend(realTime ? WaitKind::RealSeconds : WaitKind::ScaledSeconds, handle, &handle.promise(), seconds);
    }
    void await_resume() {}

private:
    float seconds;
    bool realTime;
};

// A wait for the next frame or for the end of this one.
class FrameWait final : public WaitLink {
public:
    explicit FrameWait(WaitKind waitKind) noexcept : kind(waitKind) {}
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    template <TaskPromiseType P>
    void await_suspend(std::coroutine_handle<P> handle) {
        Suspend(kind, handle, &handle.promise());
    }
    void await_resume() {}

private:
    WaitKind kind;
};

// A wait until a condition holds: checked when the wait begins, then once a frame. An exception
// from the condition ends the wait and is rethrown in the routine.
class ConditionWait final : public WaitLink {
public:
    explicit ConditionWait(std::function<bool()> waitCondition) : condition(std::move(waitCondition)) {}
    [[nodiscard]] bool await_ready() const;
    template <TaskPromiseType P>
    void await_suspend(std::coroutine_handle<P> handle) {
        Suspend(WaitKind::Condition, handle, &handle.promise(), 0.0f, std::move(condition));
    }
    void await_resume() { RethrowIfFailed(); }

private:
    std::function<bool()> condition;
};

// Binds the awaiting routine to an owner; never suspends, except that a routine whose owner is
// already dead is canceled right there.
class OwnerBinding final {
public:
    explicit OwnerBinding(Handle<Object> bindTo) noexcept : owner(bindTo) {}
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    template <TaskPromiseType P>
    bool await_suspend(std::coroutine_handle<P> handle) noexcept {
        PromiseBase& promise = handle.promise();
        promise.BindOwner(owner);
        if (!promise.ShouldCancel()) return false;
        promise.CancelFrame(CancelReason::OwnerDestroyed, false);   // this awaiter is gone now
        return true;
    }
    void await_resume() const noexcept {}

private:
    Handle<Object> owner;
};

}  // namespace detail

[[nodiscard]] inline detail::SecondsWait WaitForSeconds(float seconds) noexcept { return {seconds, false}; }
[[nodiscard]] inline detail::SecondsWait WaitForSecondsRealtime(float seconds) noexcept { return {seconds, true}; }
[[nodiscard]] inline detail::FrameWait NextFrame() noexcept { return detail::FrameWait(detail::WaitKind::NextFrame); }
[[nodiscard]] inline detail::FrameWait WaitForEndOfFrame() noexcept {
    return detail::FrameWait(detail::WaitKind::EndOfFrame);
}
// Throws EngineError at once for an empty condition.
[[nodiscard]] detail::ConditionWait WaitUntil(std::function<bool()> condition);
// From here on the routine is destroyed instead of resumed once the owner is dead (see Task.h).
[[nodiscard]] inline detail::OwnerBinding CancelWhenDead(Handle<Object> owner) noexcept {
    return detail::OwnerBinding(owner);
}

}  // namespace Engine
