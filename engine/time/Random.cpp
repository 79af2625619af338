#include "engine/time/Random.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <random>

#include "engine/base/Current.h"

namespace Engine {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) noexcept {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) noexcept { return (x << k) | (x >> (64 - k)); }

std::uint64_t DeviceSeed() noexcept {
    try {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (const std::exception&) {
        // No entropy source: the clock still makes every run differ.
        return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    }
}

}  // namespace

// The fallback generator, unseeded like the runtime's own.
static Random defaultInstance;

Random::Random() : Random(DeviceSeed()) {}

Random::Random(std::uint64_t seed) noexcept { SetSeed(seed); }

Random& Random::Global() noexcept {
    Random* current = CurrentInstance<Random>::CurrentOrNull();
    return current != nullptr ? *current : defaultInstance;
}

void Random::SetGlobal(Random* instance) noexcept { CurrentInstance<Random>::SetCurrent(instance); }

void Random::SetSeed(std::uint64_t seed) noexcept {
    // splitmix64 spreads any seed (0 included) over the whole state, which must not be all zero.
    for (auto& word : state) word = SplitMix64(seed);
    script.clear();
}

void Random::Script(std::vector<double> unitValues) {
    for (double value : unitValues) {
        if (!(value >= 0.0)) value = 0.0;   // NaN as well
        if (value > 1.0) value = 1.0;
        script.push_back(value);
    }
}

bool Random::TakeScripted(double& unitValue) {
    if (script.empty()) return false;
    unitValue = script.front();
    script.pop_front();
    return true;
}

std::uint64_t Random::Next() noexcept {
    // xoshiro256**
    const std::uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (min >= max) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
    std::uint64_t offset;
    double unit;
    if (TakeScripted(unit)) {
        offset = static_cast<std::uint64_t>(std::floor(unit * static_cast<double>(span)));
        if (offset >= span) offset = span - 1;
    } else {
        // Unbiased: reject the few draws of the last, incomplete multiple of span (span <= 2^32).
        const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
        std::uint64_t draw;
        do {
            draw = Next() >> 32;
        } while (draw >= limit);
        offset = draw % span;
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float Random::Range(float min, float max) {
    const float t = Value();
    // The ends exactly at t = 0 and t = 1, and never past them through rounding in between.
    if (t == 0.0f) return min;
    if (t == 1.0f) return max;
    const float value = min + (max - min) * t;
    const float low = min < max ? min : max;
    const float high = min < max ? max : min;
    return value < low ? low : (value > high ? high : value);
}

float Random::Value() {
    double unit;
    if (TakeScripted(unit)) return static_cast<float>(unit);
    // 24 random bits over 2^24 - 1 steps: 0 and 1 both come out, each once in 2^24 draws.
    return static_cast<float>(static_cast<double>(Next() >> 40) / 16777215.0);
}

}  // namespace Engine
