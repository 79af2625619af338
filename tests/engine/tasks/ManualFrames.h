#pragma once

// A frame scheduler made current for one test and stepped by hand, the way the runtime steps it:
// the frame's wait step, then its end, then the next frame begins. Code that a test runs between
// two steps plays the part of that next frame's frame step, so a wait it begins counts from the
// frame after that one.

#include <exception>
#include <string>

#include "engine/tasks/FrameScheduler.h"
#include "engine/tasks/Task.h"

namespace TaskTests {

class ManualFrames final {
public:
    ManualFrames() : previous(Engine::FrameScheduler::Current()) {
        Engine::FrameScheduler::SetCurrent(&scheduler);
        scheduler.BeginFrame();
    }
    ~ManualFrames() {
        scheduler.CancelAll();
        Engine::FrameScheduler::SetCurrent(previous);
    }
    ManualFrames(const ManualFrames&) = delete;
    ManualFrames& operator=(const ManualFrames&) = delete;

    void Step(float scaledDelta = 1.0f / 60.0f, float unscaledDelta = 1.0f / 60.0f) {
        scheduler.ResumeUpdateWaits(scaledDelta, unscaledDelta);
        scheduler.ResumeEndOfFrame();
        scheduler.BeginFrame();
    }
    void Steps(int count, float scaledDelta = 1.0f / 60.0f, float unscaledDelta = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) Step(scaledDelta, unscaledDelta);
    }

    Engine::FrameScheduler scheduler;

private:
    Engine::FrameScheduler* previous;
};

// The what() of the exception a finished task ended with; empty when it has none.
template <class T>
std::string FailureMessage(const Engine::Task<T>& task) {
    try {
        if (const std::exception_ptr error = task.Error()) std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    }
    return {};
}

}  // namespace TaskTests
