#include "engine/entities/detail/Pools.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace Engine::detail {

std::uint32_t NextTypeSlot() noexcept {
    static std::atomic<std::uint32_t> next{0};   // the process-wide counter of type slots
    return next.fetch_add(1, std::memory_order_relaxed);
}

// --- Section: SparseSet ---

std::size_t SparseSet::Insert(std::uint32_t index, std::uint64_t sequence) {
    if (index >= sparse.size()) sparse.resize(std::max(static_cast<std::size_t>(index) + 1, sparse.size() * 2), 0);
    if (TryAppend(index, sequence)) return dense.size() - 1;
    std::size_t position = dense.size();
    if (!denseSequence.empty() && denseSequence.back() > sequence) {
        position = static_cast<std::size_t>(std::upper_bound(denseSequence.begin(), denseSequence.end(), sequence) -
                                            denseSequence.begin());
    }
    dense.insert(dense.begin() + static_cast<std::ptrdiff_t>(position), index);
    denseSequence.insert(denseSequence.begin() + static_cast<std::ptrdiff_t>(position), sequence);
    Renumber(position);
    return position;
}

std::size_t SparseSet::Erase(std::uint32_t index) {
    const std::size_t position = DenseOf(index);
    dense.erase(dense.begin() + static_cast<std::ptrdiff_t>(position));
    denseSequence.erase(denseSequence.begin() + static_cast<std::ptrdiff_t>(position));
    sparse[index] = 0;
    Renumber(position);
    return position;
}

void SparseSet::Clear() noexcept {
    sparse.clear();
    dense.clear();
    denseSequence.clear();
}

void SparseSet::Renumber(std::size_t from) noexcept {
    for (std::size_t i = from; i < dense.size(); ++i) sparse[dense[i]] = static_cast<std::uint32_t>(i + 1);
}

// --- Section: ComponentPool ---

ComponentPool::ComponentPool(const TypeInfo& componentType, int registryRank)
    : type(componentType), stride(componentType.size), rank(registryRank) {}

std::byte* ComponentPool::InsertAnywhere(std::uint32_t index, std::uint64_t sequence, const void* value) {
    const std::size_t used = members.Size() * stride;
    if (data.size() < used + stride) data.resize(std::max(data.size() * 2, used + stride));
    const std::size_t position = members.Insert(index, sequence);
    std::byte* slot = data.data() + position * stride;
    // The values after it move up by one (the records are plain bytes); appending moves nothing.
    if (position * stride < used) std::memmove(slot + stride, slot, used - position * stride);
    if (value != nullptr && type.triviallyCopyable) {
        CopyBytes(slot, value, stride);
    } else {
        type.construct(slot);
        if (value != nullptr) type.copy(slot, value);
    }
    return slot;
}

void ComponentPool::Erase(std::uint32_t index) {
    const std::size_t used = members.Size() * stride;
    const std::size_t position = members.Erase(index);
    std::byte* slot = data.data() + position * stride;
    std::memmove(slot, slot + stride, used - (position + 1) * stride);
}

void ComponentPool::Clear() noexcept { members.Clear(); }

// --- Section: BufferPool ---

BufferPool::BufferPool(const TypeInfo& elementType, int registryRank)
    : type(elementType), stride(elementType.size), rank(registryRank) {}

std::vector<std::byte>& BufferPool::Insert(std::uint32_t index, std::uint64_t sequence) {
    const std::size_t position = members.Insert(index, sequence);
    return *buffers.emplace(buffers.begin() + static_cast<std::ptrdiff_t>(position));
}

void BufferPool::Erase(std::uint32_t index) {
    const std::size_t position = members.Erase(index);
    buffers.erase(buffers.begin() + static_cast<std::ptrdiff_t>(position));
}

void BufferPool::Clear() noexcept {
    members.Clear();
    buffers.clear();
}

}  // namespace Engine::detail
