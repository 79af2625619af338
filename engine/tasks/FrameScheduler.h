#pragma once

// The frame scheduler: where suspended task routines wait and from where they resume, always on the
// main thread. The runtime owns one, makes it current (a CurrentScope, engine/base/Current.h), and
// calls each frame, in this order:
// BeginFrame() before anything else of the frame, ResumeUpdateWaits(scaled delta, unscaled delta)
// after every component's frame step, then ResumeEndOfFrame() after the after-all-updates step.
// It needs nothing else from outside, so a test can construct one and drive it by hand.
//
// Rules of the waits (Awaitables.h). A wait lasts from the moment it began:
//   - a wait that begins during frame N (from its BeginFrame to its ResumeEndOfFrame) counts from
//     frame N + 1: NextFrame resumes in frame N + 1, seconds waits add the deltas of frames N + 1,
//     N + 2 ... until they reach their duration, and a condition is first checked in frame N + 1
//     (after an immediate check when the wait begins);
//   - a wait that begins between frames (after the end of frame N: a scene load, the late systems,
//     code run before the first frame) counts from the very next frame, N + 1, the same way;
//   - WaitForEndOfFrame resumes at the next ResumeEndOfFrame (of this very frame when the wait
//     began before it);
//   - frames resume in the order their waits began;
//   - a routine whose owner is dead is destroyed instead of resumed (see Task.h); a condition of
//     such a routine is never called again.
// Post is the only member other threads may call.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Current.h"
#include "engine/tasks/detail/WaitLink.h"

namespace Engine {

class FrameScheduler final {
public:
    FrameScheduler();
    // CancelAll, then stops being current if it was.
    ~FrameScheduler();
    FrameScheduler(const FrameScheduler&) = delete;
    FrameScheduler& operator=(const FrameScheduler&) = delete;

    // The scheduler that new waits register with; null when none is current. SetCurrent sets the
    // slot by hand (CurrentInstance::SetCurrent); a runtime makes its own current with a scope.
    [[nodiscard]] static FrameScheduler* Current() noexcept;
    static void SetCurrent(FrameScheduler* scheduler) noexcept;

    // A new frame begins (nothing while one is running): waits begun from here on sit it out.
    void BeginFrame() noexcept {
        if (inFrame) return;
        inFrame = true;
        ++frame;
    }
    // Runs the functions posted since the last call, then resumes the due waits on the next frame,
    // on scaled seconds (adding scaledDelta), on real seconds (adding unscaledDelta) and on conditions.
    // Begins a frame first when BeginFrame was not called since the last frame ended.
    void ResumeUpdateWaits(float scaledDelta, float unscaledDelta);
    // Resumes the frames waiting for the end of the frame, then ends the frame.
    void ResumeEndOfFrame();

    // Any thread: action runs on the main thread in the next ResumeUpdateWaits. An exception it
    // throws reaches Log::Exception.
    void Post(std::function<void()> action);

    // Shutdown: destroys every suspended routine without resuming it (routines awaiting them too;
    // their tasks read canceled), waits for worker threads to end and drops posted functions.
    void CancelAll();

    // The deltas given to the last ResumeUpdateWaits: the current frame's once it has reached that step.
    [[nodiscard]] float ScaledDelta() const noexcept { return scaledDelta; }
    [[nodiscard]] float UnscaledDelta() const noexcept { return unscaledDelta; }
    // Routines waiting here, of every kind.
    [[nodiscard]] std::size_t WaitingCount() const noexcept;

private:
    friend class detail::WaitLink;
    using EntryList = std::vector<std::unique_ptr<detail::WaitEntry>>;
    struct Worker {
        std::uint64_t id = 0;
        std::thread thread;
    };

    detail::WaitEntry& Register(detail::WaitKind kind, std::coroutine_handle<> handle, detail::PromiseBase* promise,
                                detail::WaitLink& link);
    void StartWorker(detail::WaitEntry& entry, std::function<void()> work);
    void FinishWorker(std::uint64_t workerId);
    void RunPosted();
    // Unhooks the entry from its awaiter and resumes (or cancels) its frame.
    static void Resume(detail::WaitEntry& entry);
    static void Abandon(detail::WaitEntry& entry) noexcept;
    static void Compact(EntryList& list);
    void JoinWorkers();

    EntryList updateWaits;
    EntryList endOfFrameWaits;
    EntryList workerWaits;
    std::vector<Worker> workers;
    std::uint64_t nextWorkerId = 0;
    std::uint64_t frame = 0;   // the frame running now, or the last one that ran
    bool inFrame = false;
    float scaledDelta = 0.0f;
    float unscaledDelta = 0.0f;
    bool inPass = false;
    std::thread::id mainThread;

    std::mutex postedMutex;
    std::vector<std::function<void()>> posted;
    // Set with every Post, so that a frame with nothing posted takes no lock.
    std::atomic<bool> anyPosted = false;
};

}  // namespace Engine
