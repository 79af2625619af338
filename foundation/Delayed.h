#pragma once

// A value that follows what was set a fixed delay ago, on the engine's scaled game time. Every
// SetCurrValue is kept with its time; reading value drops the records older than the delay, so
// reading is what consumes them. Main thread only.

#include <deque>
#include <utility>

#include "engine/core/Time.h"

namespace HalvernTools {

template <class T>
class Delayed final {
public:
    explicit Delayed(float delaySeconds) : delay(delaySeconds) {}

    void SetCurrValue(T newValue) { values.push_back({Engine::Time::time(), std::move(newValue)}); }

    // The first value set at or after (now - delay); the newest one when all are older; T{} when
    // nothing was ever set.
    [[nodiscard]] T value() {
        if (values.empty()) return T{};
        const float t = Engine::Time::time() - delay;
        while (values.size() > 1 && values.front().time < t) values.pop_front();
        return values.front().value;
    }

private:
    struct Record {
        float time;
        T value;
    };

    float delay;
    std::deque<Record> values;
};

}  // namespace HalvernTools
