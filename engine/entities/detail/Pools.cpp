#include "engine/entities/detail/Pools.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

namespace Engine::detail {

std::uint32_t NextTypeSlot() noexcept {
    static std::atomic<std::uint32_t> next{0};   // the process-wide counter of type slots
    return next.fetch_add(1, std::memory_order_relaxed);
}

// --- Section: SparseSet ---

void SparseSet::Grow(std::uint32_t index) {
    sparse.resize(std::max(static_cast<std::size_t>(index) + 1, sparse.size() * 2), 0);
}

void SparseSet::Clear() noexcept {
    sparse.clear();
    dense.clear();
    denseSequence.clear();
    ordered = 0;
    lastOrdered = 0;
    holes = 0;
}

std::vector<std::uint32_t> SparseSet::Order() {
    // The late members by sequence, then merged with the ordered part, which is ascending already.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> late;
    for (std::size_t position = ordered; position < dense.size(); ++position) {
        if (!IsHole(position)) late.emplace_back(denseSequence[position], static_cast<std::uint32_t>(position));
    }
    std::sort(late.begin(), late.end());
    std::vector<std::uint32_t> from;
    from.reserve(Size());
    std::size_t next = 0;
    const auto takeOrderedBefore = [&](std::uint64_t sequence) {
        for (; next < ordered && (IsHole(next) || denseSequence[next] < sequence); ++next) {
            if (!IsHole(next)) from.push_back(static_cast<std::uint32_t>(next));
        }
    };
    for (const auto& [sequence, position] : late) {
        takeOrderedBefore(sequence);
        from.push_back(position);
    }
    takeOrderedBefore(~std::uint64_t{0});
    std::vector<std::uint32_t> orderedDense(from.size());
    std::vector<std::uint64_t> orderedSequence(from.size());
    for (std::size_t to = 0; to < from.size(); ++to) {
        orderedDense[to] = dense[from[to]];
        orderedSequence[to] = denseSequence[from[to]];
        sparse[orderedDense[to]] = static_cast<std::uint32_t>(to + 1);
    }
    dense.swap(orderedDense);
    denseSequence.swap(orderedSequence);
    ordered = dense.size();
    lastOrdered = denseSequence.empty() ? 0 : denseSequence.back();
    holes = 0;
    return from;
}

// --- Section: ComponentPool ---

ComponentPool::ComponentPool(const TypeInfo& componentType, int registryRank)
    : type(componentType), stride(componentType.size), rank(registryRank) {}

std::byte* ComponentPool::InsertWithRoom(std::uint32_t index, std::uint64_t sequence, const void* value) {
    const std::size_t used = members.Places() * stride;
    if (data.size() < used + stride) data.resize(std::max(data.size() * 2, used + stride));
    std::byte* slot = data.data() + members.Insert(index, sequence) * stride;
    if (value != nullptr && type.triviallyCopyable) {
        CopyBytes(slot, value, stride);
    } else {
        type.construct(slot);
        if (value != nullptr) type.copy(slot, value);
    }
    return slot;
}

void ComponentPool::Compact() {
    std::byte* values = data.data();
    const std::size_t size = stride;
    members.Compact([values, size](std::size_t from, std::size_t to) {
        CopyBytes(values + to * size, values + from * size, size);
    });
}

void ComponentPool::PutInOrder() {
    if (!members.HasLateMembers()) {
        Compact();
        return;
    }
    const std::vector<std::uint32_t> from = members.Order();
    std::vector<std::byte> ordered(data.size());
    for (std::size_t to = 0; to < from.size(); ++to) {
        CopyBytes(ordered.data() + to * stride, data.data() + from[to] * stride, stride);
    }
    data.swap(ordered);
}

void ComponentPool::Clear() noexcept { members.Clear(); }

// --- Section: BufferPool ---

BufferPool::BufferPool(const TypeInfo& elementType, int registryRank)
    : type(elementType), stride(elementType.size), rank(registryRank) {}

std::vector<std::byte>& BufferPool::Insert(std::uint32_t index, std::uint64_t sequence) {
    members.Insert(index, sequence);
    return buffers.emplace_back();
}

void BufferPool::Erase(Entity entity) {
    buffers[members.Erase(entity)] = std::vector<std::byte>();
    if (members.IsSparse()) Compact();
}

void BufferPool::Compact() {
    members.Compact([this](std::size_t from, std::size_t to) { buffers[to] = std::move(buffers[from]); });
    buffers.resize(members.Places());
}

void BufferPool::PutInOrder() {
    if (!members.HasLateMembers()) {
        Compact();
        return;
    }
    const std::vector<std::uint32_t> from = members.Order();
    std::vector<std::vector<std::byte>> ordered(from.size());
    for (std::size_t to = 0; to < from.size(); ++to) ordered[to] = std::move(buffers[from[to]]);
    buffers.swap(ordered);
}

void BufferPool::Clear() noexcept {
    members.Clear();
    buffers.clear();
}

}  // namespace Engine::detail
