#pragma once

// The engine's random generator with the three draws game code uses. The runtime owns one instance and
// makes it current (a CurrentScope<Random>, engine/base/Current.h); Global() returns the current one,
// or a process-wide default when none is.
// Unseeded by default (seeded from std::random_device), so every run differs; tests call SetSeed for a
// repeatable sequence, or Script to force exact next draws (0.0 and 1.0 included).
// Main thread only: the generator is not guarded.
//
// The generator is xoshiro256** seeded through splitmix64 (both small public-domain algorithms).

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace Engine {

class Random final {
public:
    Random();                                   // seeded from std::random_device
    explicit Random(std::uint64_t seed) noexcept;

    // The current instance, else the process-wide default. Never null.
    [[nodiscard]] static Random& Global() noexcept;
    // Makes instance current by hand (CurrentInstance::SetCurrent: the caller keeps owning it and
    // puts back what was current before destroying it); nullptr goes back to the default.
    static void SetGlobal(Random* instance) noexcept;

    // An int in [min, max), max excluded; min >= max gives min. Works over the whole int range.
    [[nodiscard]] int Range(int min, int max);
    // A float in [min, max], both ends included (also when min > max: between the two).
    [[nodiscard]] float Range(float min, float max);
    // A float in [0, 1], both ends included.
    [[nodiscard]] float Value();

    // Restarts the sequence: the same seed gives the same draws. Also drops any scripted values.
    void SetSeed(std::uint64_t seed) noexcept;

    // The next draws take these unit values, one per draw, in order, before the generator resumes.
    // A value u in [0, 1] (outside is clamped, NaN counts as 0) gives Value() = u,
    // Range(float) = min + (max - min) * u with both ends exact, and Range(int) = min + floor(u * (max - min)),
    // where u = 1 gives max - 1. Range(int) with min >= max consumes nothing.
    void Script(std::vector<double> unitValues);
    void ClearScript() noexcept { script.clear(); }
    [[nodiscard]] std::size_t ScriptedLeft() const noexcept { return script.size(); }

private:
    std::uint64_t Next() noexcept;
    bool TakeScripted(double& unitValue);

    std::array<std::uint64_t, 4> state{};
    std::deque<double> script;
};

}  // namespace Engine
