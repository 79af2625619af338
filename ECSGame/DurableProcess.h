#pragma once

// The framework's side of the timed process, whose value (DurableProcess) lives in
// foundation/DurableProcess.h so that every layer can use it: what a process component offers to
// DurableProcessSystem, which advances it every loop step (game time) and by offline seconds
// (wall-clock time) when ticksOffline is set, and pure operations that derive one process from
// another. Header-only.

#include <cmath>
#include <concepts>
#include <vector>

#include "foundation/DurableProcess.h"

namespace HalvernTools::ECSGame {

// What a process component offers to the ticker.
template <class T>
concept IDurableProcess = requires(T process, const T& read) {
    { read.paused } -> std::convertible_to<bool>;
    { read.finished() } -> std::convertible_to<bool>;
    { process.elapsed } -> std::convertible_to<float>;
    { read.speed() } -> std::convertible_to<float>;
    { read.ticksOffline } -> std::convertible_to<bool>;
};

static_assert(IDurableProcess<DurableProcess>);

// Pure operations that derive one process from another; each returns a new process.
namespace DurableProcessUtils {

// Changes p in place: elapsed += speed * deltaTime.
template <IDurableProcess T>
void Tick(T& p, float deltaTime) noexcept {
    p.elapsed += p.speed() * deltaTime;
}

// Both durations one after the other, from the start.
[[nodiscard]] inline DurableProcess Add(const DurableProcess& p1, const DurableProcess& p2) noexcept {
    return DurableProcess::Create(p1.duration + p2.duration);
}

// One loop of p when p is `loops` loops: elapsed is the floating remainder with the sign of elapsed.
[[nodiscard]] inline DurableProcess SplitLoops(const DurableProcess& p, int loops) noexcept {
    const float loopDuration = p.duration / static_cast<float>(loops);
    return DurableProcess::Create(loopDuration, std::fmod(p.elapsed, loopDuration));
}

[[nodiscard]] inline DurableProcess SpeedUp(const DurableProcess& p, float speedMul) noexcept {
    DurableProcess result = p;
    result.SetSpeed(p.speed() * speedMul);
    return result;
}

// The sprite-animation process over all the frames at 30 frames a second, speed 1.
[[nodiscard]] inline DurableProcess Join(const std::vector<int>& frameCounts) noexcept {
    int total = 0;
    for (int count : frameCounts) total += count;
    constexpr float framesPerSecond = 30.0f;
    return DurableProcess::Create(static_cast<float>(total) / framesPerSecond);
}

// The part of p that covers segment ind of segments with the given frame counts.
[[nodiscard]] inline DurableProcess Split(const DurableProcess& p, int ind, const std::vector<int>& frameCounts) {
    int sum = 0;
    int before = 0;
    for (std::size_t i = 0; i < frameCounts.size(); ++i) {
        sum += frameCounts[i];
        if (static_cast<int>(i) < ind) before += frameCounts[i];
    }
    const float total = static_cast<float>(sum);
    const float start = static_cast<float>(before) / total;
    const float width = static_cast<float>(before + frameCounts.at(static_cast<std::size_t>(ind))) / total - start;
    const float q = p.progress();
    const float duration = p.duration * width;
    const float elapsed = detail::ClampProcessValue(p.duration * width * ((q - start) / width), 0.0f, duration);
    return DurableProcess::Create(duration, elapsed);
}

[[nodiscard]] inline DurableProcess WithProgress(const DurableProcess& p, float progress) noexcept {
    DurableProcess result = p;
    result.elapsed = detail::ClampProcessValue(p.duration * progress, 0.0f, p.duration);
    return result;
}

}  // namespace DurableProcessUtils

}  // namespace HalvernTools::ECSGame
