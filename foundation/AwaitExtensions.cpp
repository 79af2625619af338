/*
 * Keeps the debug registry behind the named form of WrapErrors. Register adds a name and a start
 * time as a task begins, Unregister removes one such pair after normal completion, and debugText
 * turns what remains into ages. The two lists are matched by index, so each change must touch
 * both.
 */
#include "foundation/AwaitExtensions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>

#include "engine/core/Time.h"

namespace HalvernTools {
namespace {

struct Registry {
    int count = 0;
    std::vector<std::string> names;
    std::vector<float> times;
};

Registry registry;

// (int)(age), truncated toward zero; an age beyond int's range is pinned to its ends.
int WholeSeconds(float age) noexcept {
    // Casting NaN or an out-of-range float to int is undefined, so those cases are answered before
    // the cast.
    if (std::isnan(age)) return 0;
    if (age <= static_cast<float>(INT_MIN)) return INT_MIN;
    if (age >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int>(age);
}

}  // namespace

void AwaitExtensions::Register(const std::string& name) {
    ++registry.count;
    registry.names.push_back(name);
    registry.times.push_back(Engine::Time::time());
}

void AwaitExtensions::Unregister(const std::string& name) {
    --registry.count;
    // The first entry of that name goes, whichever start it belonged to.
    const auto found = std::find(registry.names.begin(), registry.names.end(), name);
    // The entry can be gone already when ResetRegistry ran while the task was still waiting.
    if (found == registry.names.end()) return;
    // The index is taken first because the erase invalidates found.
    const auto index = static_cast<std::ptrdiff_t>(found - registry.names.begin());
    registry.names.erase(found);
    registry.times.erase(registry.times.begin() + index);
}

int AwaitExtensions::count() noexcept { return registry.count; }

const std::vector<std::string>& AwaitExtensions::names() noexcept { return registry.names; }

const std::vector<float>& AwaitExtensions::times() noexcept { return registry.times; }

std::string AwaitExtensions::debugText() {
    const float now = Engine::Time::time();
    std::string text;
    for (std::size_t i = 0; i < registry.names.size(); ++i) {
        // A task named Load that started 12.9 seconds ago gives the line "12Load".
        text += std::to_string(WholeSeconds(now - registry.times[i]));
        text += registry.names[i];
        text += '\n';
    }
    return text;
}

void AwaitExtensions::ResetRegistry() { registry = Registry{}; }

}  // namespace HalvernTools
