// Out-of-line parts of the collection, query, ordering and enumeration helpers of Utils.

#include "foundation/UtilsCollections.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/UtilsIteration.h"
#include "foundation/UtilsQueries.h"
#include "foundation/UtilsSort.h"

namespace HalvernTools::Utils {

std::vector<int> GetIndsList(int count) {
    std::vector<int> inds;
    if (count <= 0) return inds;
    inds.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) inds.push_back(i);
    return inds;
}

namespace detail {

std::vector<std::int64_t> EnumNumbers(std::type_index enumType) {
    const Engine::TypeInfo& info = Engine::TypeRegistry::Current().Get(enumType);
    std::vector<std::int64_t> numbers;
    numbers.reserve(info.enumValues.size());
    for (const Engine::EnumValue& value : info.enumValues) numbers.push_back(value.value);
    std::stable_sort(numbers.begin(), numbers.end());
    return numbers;
}

void LogInvalidInd(int count, int ind) { Engine::Log::Error("ind is invalid, count = %d, ind = %d", count, ind); }

bool HasCycle(std::size_t count, const std::function<bool(std::size_t, std::size_t)>& mustFollow) {
    // Edge a -> b when the element at a must follow the one at b; positions, not values, are the
    // nodes, so an element listed twice that must follow itself is a cycle too.
    std::vector<std::vector<std::size_t>> edges(count);
    for (std::size_t a = 0; a < count; ++a) {
        for (std::size_t b = 0; b < count; ++b) {
            if (a != b && mustFollow(a, b)) edges[a].push_back(b);
        }
    }
    enum class Mark { None, Open, Done };
    std::vector<Mark> marks(count, Mark::None);
    // Iterative depth-first search: a back edge to an open node closes a cycle.
    std::vector<std::pair<std::size_t, std::size_t>> stack;
    for (std::size_t start = 0; start < count; ++start) {
        if (marks[start] != Mark::None) continue;
        stack.emplace_back(start, 0);
        marks[start] = Mark::Open;
        while (!stack.empty()) {
            auto& [node, next] = stack.back();
            if (next == edges[node].size()) {
                marks[node] = Mark::Done;
                stack.pop_back();
                continue;
            }
            const std::size_t target = edges[node][next++];
            if (marks[target] == Mark::Open) return true;
            if (marks[target] == Mark::None) {
                marks[target] = Mark::Open;
                stack.emplace_back(target, 0);
            }
        }
    }
    return false;
}

void LogCyclicOrder(std::size_t count) {
    Engine::Log::Error(
        "SortPartialOrder: the order of %zu items is cyclic; sorted with bounded passes, some "
        "constraints do not hold",
        count);
}

}  // namespace detail

}  // namespace HalvernTools::Utils
