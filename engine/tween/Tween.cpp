#include "engine/tween/Tween.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Engine {
namespace detail {

struct TweenState {
    float from = 0.0f;
    float to = 0.0f;
    float duration = 0.0f;
    float elapsed = 0.0f;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
    Handle<Object> link;
    bool linked = false;
    bool finished = false;   // completed or killed: no callback runs any more
};

}  // namespace detail

namespace {

template <class F>
void Guarded(const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Exception(std::string(error.what()) + " (in " + what + ")");
    } catch (...) {
        Log::Exception(std::string("unknown exception (in ") + what + ")");
    }
}

// Every tween of one runtime. The runtime's early-phase system owns it, so it goes with the runtime.
class TweenRunner final {
public:
    void Add(std::shared_ptr<detail::TweenState> tween) { tweens.push_back(std::move(tween)); }

    void Advance(float delta) {
        // Tweens made by callbacks during this pass land past `count` and start next frame.
        const std::size_t count = tweens.size();
        for (std::size_t i = 0; i < count; ++i) {
            const std::shared_ptr<detail::TweenState> tween = tweens[i];
            if (tween->finished) continue;
            if (tween->linked && !tween->link) {
                tween->finished = true;
                continue;
            }
            if (!(delta > 0.0f)) continue;
            Step(*tween, delta);
        }
        std::erase_if(tweens, [](const std::shared_ptr<detail::TweenState>& tween) { return tween->finished; });
    }

private:
    static void Step(detail::TweenState& tween, float delta) {
        tween.elapsed += delta;
        const bool done = !(tween.duration > 0.0f) || tween.elapsed >= tween.duration;
        float value = tween.to;
        if (!done) {
            const float t = tween.elapsed / tween.duration;
            value = tween.from + (tween.to - tween.from) * (t * (2.0f - t));
        }
        if (tween.onUpdate) Guarded("tween update", [&] { tween.onUpdate(value); });
        if (!done || tween.finished) return;
        tween.finished = true;
        // Moved out first: the callback may drop the last handle, or make new tweens.
        const std::function<void()> complete = std::move(tween.onComplete);
        if (complete) Guarded("tween completion", complete);
    }

    std::vector<std::shared_ptr<detail::TweenState>> tweens;
};

struct InstalledRunner {
    std::uint64_t runtimeSerial = 0;
    std::weak_ptr<TweenRunner> runner;
};

// Runtimes that have a runner; an entry expires with its runtime.
std::vector<InstalledRunner> installedRunners;

TweenRunner& CurrentRunner() {
    Runtime* runtime = Runtime::CurrentOrNull();
    if (runtime == nullptr) throw EngineError("Tween: no engine runtime is running");
    std::erase_if(installedRunners, [](const InstalledRunner& entry) { return entry.runner.expired(); });
    for (const InstalledRunner& entry : installedRunners) {
        if (entry.runtimeSerial != runtime->serial()) continue;
        if (auto runner = entry.runner.lock()) return *runner;
    }
    auto runner = std::make_shared<TweenRunner>();
    runtime->AddSystem(FramePhase::Early, [runner] { runner->Advance(Time::deltaTime()); });
    installedRunners.push_back({runtime->serial(), runner});
    return *runner;
}

}  // namespace

bool TweenHandle::IsActive() const noexcept {
    const auto tween = state.lock();
    return tween && !tween->finished;
}

void TweenHandle::Kill() noexcept {
    if (const auto tween = state.lock()) tween->finished = true;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> onComplete) {
    const auto tween = state.lock();
    if (tween && !tween->finished) tween->onComplete = std::move(onComplete);
    return *this;
}

TweenHandle& TweenHandle::SetLink(Handle<Object> target) {
    const auto tween = state.lock();
    if (tween && !tween->finished) {
        tween->link = target;
        tween->linked = true;
    }
    return *this;
}

TweenHandle Tween::Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
    TweenRunner& runner = CurrentRunner();
    auto tween = std::make_shared<detail::TweenState>();
    tween->from = from;
    tween->to = to;
    tween->duration = duration;
    tween->onUpdate = std::move(onUpdate);
    runner.Add(tween);
    return TweenHandle(tween);
}

}  // namespace Engine
