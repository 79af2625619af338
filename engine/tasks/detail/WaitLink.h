#pragma once

// How an awaiter and the frame scheduler hold one suspended frame between them, not API.
// The scheduler owns a WaitEntry; the awaiter (a WaitLink, living in the suspended frame) points to
// it and the entry points back, so whichever side lets go first unhooks the other: the scheduler
// before it resumes the frame, the awaiter when its frame is destroyed while suspended.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/tasks/detail/TaskCore.h"

namespace Engine {

class FrameScheduler;

namespace detail {

enum class WaitKind { NextFrame, ScaledSeconds, RealSeconds, Condition, EndOfFrame, Worker };

class WaitLink;

struct WaitEntry {
    WaitKind kind = WaitKind::NextFrame;
    std::coroutine_handle<> handle;   // null once resumed or abandoned
    PromiseBase* promise = nullptr;
    WaitLink* link = nullptr;
    std::uint64_t frame = 0;          // the scheduler's frame in which the wait began
    float elapsed = 0.0f;             // seconds waited so far
    float duration = 0.0f;
    std::function<bool()> condition;
    std::uint64_t workerId = 0;
};

// Base of the awaiters that suspend on the current frame scheduler. Neither copyable nor movable:
// the entry points at it while its frame is suspended.
class WaitLink {
public:
    WaitLink() = default;
    WaitLink(const WaitLink&) = delete;
    WaitLink& operator=(const WaitLink&) = delete;
    ~WaitLink();

protected:
    // Lists the suspended frame with the current scheduler; throws EngineError when there is none.
    void Suspend(WaitKind kind, std::coroutine_handle<> handle, PromiseBase* promise, float duration = 0.0f,
                 std::function<bool()> condition = {});
    // The same for a wait that ends when work on a worker thread is done.
    void SuspendOnWorker(std::coroutine_handle<> handle, PromiseBase* promise, std::function<void()> work);
    // Rethrows a failure the scheduler handed in (a condition that threw).
    void RethrowIfFailed();

private:
    friend class Engine::FrameScheduler;
    WaitEntry* entry = nullptr;
    std::exception_ptr error;
};

}  // namespace detail
}  // namespace Engine
