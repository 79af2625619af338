#include "engine/entities/detail/Pools.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>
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

namespace {

// Whether a room of `room` things is far above the `used` it holds: the used have fallen to an
// eighth of it (a room of a few dozen is kept whatever it holds).
bool IsFarAbove(std::size_t room, std::size_t used) noexcept { return room > 64 && used <= room / 8; }

// The room a cut leaves for `used` things: four times as many, so that the places a squeeze waits
// for (up to twice the members, holes included) fit without growing it again, and a type that
// keeps leaving and coming back does not make its room shrink and grow in turns.
std::size_t CutRoom(std::size_t used) noexcept { return std::max<std::size_t>(used * 4, 4); }

// The vector's room cut back once what it holds has fallen far below it.
template <class T>
void FitRoom(std::vector<T>& values) {
    if (!IsFarAbove(values.capacity(), values.size())) return;
    std::vector<T> fitted;
    fitted.reserve(CutRoom(values.size()));
    fitted.assign(std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
    values.swap(fitted);
}

}  // namespace

void SparseSet::GiveBackRoom() {
    FitRoom(dense);
    FitRoom(denseSequence);
    TrimSparse();
}

void SparseSet::TrimSparse() noexcept {
    // The sparse array need reach no further than the highest member's index.
    std::uint32_t highest = 0;
    for (const std::uint32_t index : dense) highest = std::max(highest, index);
    const std::size_t reach = dense.empty() ? 0 : static_cast<std::size_t>(highest) + 1;
    if (!IsFarAbove(sparse.size(), reach)) return;
    sparse.resize(CutRoom(reach));
    sparse.shrink_to_fit();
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
    TrimSparse();   // nothing that can fail: the caller moves its values after this
    return from;
}

// --- Section: ComponentPool ---

ComponentPool::ComponentPool(const TypeInfo& componentType, int registryRank)
    : type(componentType), stride(componentType.size), rank(registryRank) {}

std::byte* ComponentPool::InsertWithRoom(std::uint32_t index, std::uint64_t sequence, const void* value) {
    // The room given up stays until the value is copied: the value may lie in it.
    std::unique_ptr<std::byte[]> old;
    if (members.Places() == roomPlaces) old = MoveToRoom(std::max<std::size_t>(roomPlaces * 2, 4));
    std::byte* slot = room.get() + members.Insert(index, sequence) * stride;
    if (value != nullptr && type.triviallyCopyable) {
        CopyBytes(slot, value, stride);
    } else {
        type.construct(slot);
        if (value != nullptr) type.copy(slot, value);
    }
    return slot;
}

std::size_t ComponentPool::RoomAfterPass() const noexcept {
    const std::size_t size = members.Size();
    return IsFarAbove(roomPlaces, size) ? CutRoom(size) : roomPlaces;
}

std::unique_ptr<std::byte[]> ComponentPool::MoveToRoom(std::size_t places) {
    std::unique_ptr<std::byte[]> moved(new std::byte[places * stride]);
    const std::size_t used = members.Places() * stride;
    if (used != 0) std::memcpy(moved.get(), room.get(), used);
    room.swap(moved);
    roomPlaces = places;
    return moved;
}

void ComponentPool::Compact() {
    std::byte* values = room.get();
    const std::size_t size = stride;
    members.Compact([values, size](std::size_t from, std::size_t to) {
        CopyBytes(values + to * size, values + from * size, size);
    });
    const std::size_t places = RoomAfterPass();
    if (places != roomPlaces) MoveToRoom(places);
}

void ComponentPool::PutInOrder() {
    if (!members.HasLateMembers()) {
        Compact();
        return;
    }
    // Only the members are copied, into a room left uninitialised past them: the cost follows the
    // members, whatever room the type once needed. The room is made first: once the members are
    // reordered, nothing may fail before the values follow them.
    const std::size_t places = RoomAfterPass();
    std::unique_ptr<std::byte[]> ordered(new std::byte[places * stride]);
    const std::vector<std::uint32_t> from = members.Order();
    for (std::size_t to = 0; to < from.size(); ++to) {
        CopyBytes(ordered.get() + to * stride, room.get() + from[to] * stride, stride);
    }
    room.swap(ordered);
    roomPlaces = places;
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
    FitRoom(buffers);
}

void BufferPool::PutInOrder() {
    if (!members.HasLateMembers()) {
        Compact();
        return;
    }
    std::vector<std::vector<std::byte>> ordered(members.Size());   // made first, as for values
    const std::vector<std::uint32_t> from = members.Order();
    for (std::size_t to = 0; to < from.size(); ++to) ordered[to] = std::move(buffers[from[to]]);
    buffers.swap(ordered);
}

void BufferPool::Clear() noexcept {
    members.Clear();
    buffers.clear();
}

}  // namespace Engine::detail
