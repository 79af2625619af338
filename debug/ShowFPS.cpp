/*
 * Records the length of every frame and, when an update is due, averages over the newest ones.
 * AddFrame takes its times as arguments, so it does not depend on the engine clock that Update
 * reads.
 */
#include "debug/ShowFPS.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace HalvernTools::DebugTools {
namespace {

// Frames of no length add no time; past this many the oldest go all the same.
constexpr std::size_t maxFrames = 100000;

}  // namespace

void ShowFPS::Start() {
    Engine::Toggle* toggle = fpsToggle.Get();
    if (toggle == nullptr) return;
    ShowParent();
    // Keeps a repeated Start from connecting the handler twice.
    if (!toggleBound) {
        toggleBound = true;
        toggled = toggle->onValueChanged.Connect(this, &ShowFPS::ShowParent);
    }
}

void ShowFPS::ShowParent() {
    const Engine::Toggle* toggle = fpsToggle.Get();
    if (Engine::GameObject* parent = showFPSParent.Get(); parent != nullptr && toggle != nullptr) {
        parent->SetActive(toggle->isOn());
    }
}

void ShowFPS::Update() { AddFrame(Engine::Time::unscaledDeltaTime(), Engine::Time::realtimeSinceStartup()); }

void ShowFPS::AddFrame(float unscaledDelta, float now) {
    dts.push_back(unscaledDelta);
    if (now < updateTime) return;
    updateTime = now + updateInterval;
    float sum = 0.0f;
    std::size_t counted = 0;
    // The sum is tested before a frame is added, so the last one may overshoot the period. With
    // 0.8 s frames and a period of 3, four frames make 3.2 s, and 4 / 3.2 gives 1.25, shown as 1.
    for (std::size_t i = dts.size(); i > 0 && sum < integrationPeriod && counted < maxFrames; --i) {
        sum += dts[i - 1];
        ++counted;
    }
    // Frames older than those just counted can't matter to later updates, so dropping them bounds
    // the history.
    dts.erase(dts.begin(), dts.end() - static_cast<std::ptrdiff_t>(counted));
    fpsFloat = counted > 0 && sum > 0.0f ? static_cast<float>(counted) / sum : 0.0f;
    fps = Engine::Mathf::RoundToInt(fpsFloat);
    if (text._text || text._richText) text.SetText("FPS=" + std::to_string(fps));
}

}  // namespace HalvernTools::DebugTools
