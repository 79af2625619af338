#pragma once

// Every tween of one runtime. The runtime owns its runner from the moment it is built and advances
// it once a frame, right after the early systems (the UI event system); tweens go with their
// runtime. Main thread only.
//
// A tween first advances in the frame after the one it was made in: made during frame N (in the UI
// phase as well as in a frame step) or between frames N and N + 1, it first advances in frame
// N + 1. So a tween made while the runner walks its list, by a callback, waits for the next frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Current.h"
#include "engine/base/Handle.h"
#include "engine/tween/Tween.h"

namespace Engine {

namespace detail {

struct TweenState {
    float from = 0.0f;
    float to = 0.0f;
    float duration = 0.0f;
    float elapsed = 0.0f;           // within the current pass
    Ease ease = Ease::OutQuad;
    int loops = 1;                  // passes in all; below 0: endless
    LoopType loopType = LoopType::Restart;
    int pass = 0;                   // passes finished so far
    std::int64_t madeInFrame = 0;   // Time's frame count when it was made
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
    Handle<Object> link;
    bool linked = false;
    bool finished = false;   // completed or killed: no callback runs any more
};

}  // namespace detail

class TweenRunner final : public CurrentInstance<TweenRunner> {
public:
    void Add(std::shared_ptr<detail::TweenState> tween) { tweens.push_back(std::move(tween)); }
    [[nodiscard]] bool empty() const noexcept { return tweens.empty(); }
    // Advances every tween made before frame frameCount by delta seconds of scaled time; with no
    // time (paused) only dead links are looked at.
    void Advance(float delta, std::int64_t frameCount);

private:
    static void Step(detail::TweenState& tween, float delta);
    // The value at progress t of the current pass.
    [[nodiscard]] static float Sample(const detail::TweenState& tween, float t);

    std::vector<std::shared_ptr<detail::TweenState>> tweens;
};

}  // namespace Engine
