#pragma once

// Storage of one component or buffer element type inside an EntityStore. Not API.
//
// Each type has a sparse set: `sparse[entityIndex]` holds the member's dense position + 1 (0: not a
// member), and the dense arrays hold the members' entity indices and creation sequences. Every
// structural change costs amortised constant time, whatever the number of members:
//   - a new member is appended; while each is newer than the last the dense arrays stay in
//     creation order, and a member added to an older entity is "late": it waits after the
//     ordered part until the order is asked for;
//   - a leaving member leaves a hole in place (its entity stays written there: the index, and
//     the version in place of the sequence), so nothing after it moves; once the holes outnumber
//     the members they are squeezed out in one pass that keeps the order, whose cost the removals
//     that made the holes pay;
//   - whoever needs creation order (a walk, a snapshot, a column) first has PutInOrder drop the
//     holes and merge the late members in by their sequence, in one pass over the members, whose
//     cost a walk over them pays anyway.
// Memory follows the members, not the type's past: squeezing and putting in order also give back
// room (values, dense arrays, the sparse array's tail) once the members have fallen to an eighth
// of it, keeping four times the members, so neither they nor a later pass pays for a peak long gone.
// Appending and leaving holes move no member, so a walk in progress can stay where it is; only
// squeezing and putting in order move members (Compact, PutInOrder, Clear).
// Typed access never looks at the order: it finds a value by its dense position wherever it is.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "engine/entities/Entity.h"
#include "engine/io/CopyBytes.h"
#include "engine/reflect/TypeInfo.h"

namespace Engine::detail {

// One value of a record type over another: a byte copy when the type is trivially copyable,
// else the type's own copy. The two are the same value or do not overlap.
inline void CopyValue(const TypeInfo& type, void* to, const void* from) {
    if (to == from) return;   // a value set from its own storage: nothing to do, and no overlapping copy
    if (type.triviallyCopyable) {
        CopyBytes(to, from, type.size);
    } else {
        type.copy(to, from);
    }
}

// A small dense id per C++ type, the same in every store of the process: the index of the type's
// entry in a store's cache of typed pools, so typed access finds its pool without a map lookup.
[[nodiscard]] std::uint32_t NextTypeSlot() noexcept;
template <class T>
[[nodiscard]] std::uint32_t TypeSlot() noexcept {
    static const std::uint32_t slot = NextTypeSlot();   // immutable once assigned
    return slot;
}

// A distinct address per C++ type, known when the program is linked: comparing with it needs no
// load, so a walk can mark the type it walks at no cost to the typed calls it makes.
template <class T>
inline constexpr char typeKeyOf = 0;
template <class T>
[[nodiscard]] constexpr const void* TypeKey() noexcept {
    return &typeKeyOf<T>;
}

class SparseSet {
public:
    [[nodiscard]] bool Has(std::uint32_t index) const noexcept { return index < sparse.size() && sparse[index] != 0; }
    // The dense position + 1, or 0 when index is not a member: one lookup for the hot paths.
    [[nodiscard]] std::uint32_t Slot(std::uint32_t index) const noexcept {
        return index < sparse.size() ? sparse[index] : 0;
    }
    // Precondition: Has(index).
    [[nodiscard]] std::size_t DenseOf(std::uint32_t index) const noexcept { return sparse[index] - 1; }
    // Appends index as a member; returns its dense position. Sequences are below 2^63.
    std::size_t Insert(std::uint32_t index, std::uint64_t sequence) {
        if (index >= sparse.size()) Grow(index);
        Append(index, sequence);
        return dense.size() - 1;
    }
    // The same when the sparse array needs no growing (the usual case and every load's); false,
    // with nothing changed, otherwise.
    bool TryAppend(std::uint32_t index, std::uint64_t sequence) {
        if (index >= sparse.size()) return false;
        Append(index, sequence);
        return true;
    }
    // Precondition: entity.index is a member. Leaves a hole at the dense position it had, which it
    // returns.
    std::size_t Erase(Entity entity) noexcept {
        const std::size_t position = DenseOf(entity.index);
        denseSequence[position] = holeMark | entity.version;
        sparse[entity.index] = 0;
        ++holes;
        return position;
    }
    void Clear() noexcept;
    // The holes outnumber the members: time to Compact.
    [[nodiscard]] bool IsSparse() const noexcept { return holes > Size(); }
    // No holes and no late members: the dense arrays hold exactly the members in creation order.
    [[nodiscard]] bool IsInOrder() const noexcept { return holes == 0 && ordered == dense.size(); }
    // Drops the holes and keeps the order of the rest, late members still after the others.
    // Calls move(from, to) for each member that moves, from the first position on, so a move
    // never overwrites a member still to move.
    template <class Move>
    void Compact(Move&& move) {
        std::size_t to = 0;
        std::size_t orderedKept = 0;
        for (std::size_t from = 0; from < dense.size(); ++from) {
            if (IsHole(from)) continue;
            if (from < ordered) ++orderedKept;
            if (to != from) {
                dense[to] = dense[from];
                denseSequence[to] = denseSequence[from];
                sparse[dense[to]] = static_cast<std::uint32_t>(to + 1);
                move(from, to);
            }
            ++to;
        }
        dense.resize(to);
        denseSequence.resize(to);
        ordered = orderedKept;
        // The ordered part may have lost its last members: a member newer than the last one kept
        // is in order again.
        lastOrdered = ordered == 0 ? 0 : denseSequence[ordered - 1];
        holes = 0;
        GiveBackRoom();
    }
    // Gives every member the sequence sequenceOf(entity index) returns, which must keep their
    // creation order.
    template <class SequenceOf>
    void Renumber(SequenceOf&& sequenceOf) {
        lastOrdered = 0;
        for (std::size_t position = 0; position < dense.size(); ++position) {
            if (IsHole(position)) continue;
            denseSequence[position] = sequenceOf(dense[position]);
            if (position < ordered) lastOrdered = denseSequence[position];
        }
    }
    // Whether members were added out of creation order since it was last put back.
    [[nodiscard]] bool HasLateMembers() const noexcept { return ordered < dense.size(); }
    // Puts the members in creation order, holes dropped; returns, for each new dense position,
    // the old position of the member now there.
    std::vector<std::uint32_t> Order();

    // The entity indices in dense order; they are the members in creation order when IsInOrder().
    [[nodiscard]] std::span<const std::uint32_t> Members() const noexcept { return dense; }
    // Whether the member at a dense position left; precondition: position < Places().
    [[nodiscard]] bool IsHole(std::size_t position) const noexcept { return denseSequence[position] >= holeMark; }
    // The entity that left a hole at a dense position; precondition: IsHole(position).
    [[nodiscard]] Entity LeftAt(std::size_t position) const noexcept {
        return Entity{dense[position], static_cast<std::uint32_t>(denseSequence[position])};
    }
    [[nodiscard]] std::size_t Size() const noexcept { return dense.size() - holes; }
    // The dense positions in use, holes included.
    [[nodiscard]] std::size_t Places() const noexcept { return dense.size(); }

private:
    // A hole's sequence: this bit and the version of the entity that left.
    static constexpr std::uint64_t holeMark = std::uint64_t{1} << 63;

    void Grow(std::uint32_t index);
    // With the holes gone: keeps the dense arrays' room and the sparse array within a few times
    // what the members need.
    void GiveBackRoom();
    void TrimSparse() noexcept;
    void Append(std::uint32_t index, std::uint64_t sequence) {
        const bool inOrder = ordered == dense.size() && sequence > lastOrdered;
        dense.push_back(index);
        denseSequence.push_back(sequence);
        sparse[index] = static_cast<std::uint32_t>(dense.size());
        if (inOrder) {
            ordered = dense.size();
            lastOrdered = sequence;
        }
    }

    std::vector<std::uint32_t> sparse;
    std::vector<std::uint32_t> dense;           // entity indices
    std::vector<std::uint64_t> denseSequence;   // their creation sequences, or a hole's mark
    std::size_t ordered = 0;                    // dense[0, ordered) ascends in sequence; the rest is late
    std::uint64_t lastOrdered = 0;              // at least the sequence of the last member of that part
    std::size_t holes = 0;
};

// Components of one type: values packed in dense order, `stride` bytes each (a hole's bytes are
// left as they were), in a room of roomPlaces values that doubles when full and is given back
// when the members fall far below it.
class ComponentPool {
public:
    ComponentPool(const TypeInfo& componentType, int registryRank);

    const TypeInfo& type;
    const std::size_t stride;
    const int rank;   // position of the type in the registry: the order the store lists types in
    SparseSet members;

    [[nodiscard]] std::byte* At(std::uint32_t index) noexcept { return room.get() + members.DenseOf(index) * stride; }
    [[nodiscard]] const std::byte* At(std::uint32_t index) const noexcept {
        return room.get() + members.DenseOf(index) * stride;
    }
    // The value's storage when index is a member, else nullptr. Stride is the record size, passed
    // as a constant by typed callers.
    template <std::size_t Stride>
    [[nodiscard]] std::byte* Find(std::uint32_t index) noexcept {
        const std::uint32_t slot = members.Slot(index);
        return slot == 0 ? nullptr : room.get() + static_cast<std::size_t>(slot - 1) * Stride;
    }
    template <std::size_t Stride>
    [[nodiscard]] const std::byte* Find(std::uint32_t index) const noexcept {
        const std::uint32_t slot = members.Slot(index);
        return slot == 0 ? nullptr : room.get() + static_cast<std::size_t>(slot - 1) * Stride;
    }
    // The same with the stride known only at run time.
    [[nodiscard]] std::byte* Find(std::uint32_t index) noexcept {
        const std::uint32_t slot = members.Slot(index);
        return slot == 0 ? nullptr : room.get() + static_cast<std::size_t>(slot - 1) * stride;
    }
    // The value at a dense position; precondition: position < members.Places().
    [[nodiscard]] std::byte* ValueAt(std::size_t position) noexcept { return room.get() + position * stride; }
    // Adds a member holding a copy of `value`, or a default-constructed value when it is nullptr;
    // returns its storage. `value` may lie in this pool's own room. Appending a byte copy to room
    // already made is done inline.
    std::byte* Insert(std::uint32_t index, std::uint64_t sequence, const void* value = nullptr) {
        if (value != nullptr && type.triviallyCopyable && members.Places() < roomPlaces &&
            members.TryAppend(index, sequence)) {
            std::byte* slot = room.get() + (members.Places() - 1) * stride;
            CopyBytes(slot, value, stride);
            return slot;
        }
        return InsertWithRoom(index, sequence, value);
    }
    // Leaves a hole; see members.IsSparse() and Compact.
    void Erase(Entity entity) noexcept { members.Erase(entity); }
    void Compact();
    // Drops every member and keeps the room, for the members a load brings back at once; a later
    // squeeze or reordering gives back what they leave unused.
    void Clear() noexcept;
    // Makes members.IsInOrder() true; values move with their members.
    void PutInOrder();
    // Every dense position's value, in dense order; nullptr while the pool has no room.
    [[nodiscard]] const std::byte* Values() const noexcept { return room.get(); }
    [[nodiscard]] std::byte* Values() noexcept { return room.get(); }

private:
    std::byte* InsertWithRoom(std::uint32_t index, std::uint64_t sequence, const void* value);
    // The room for the members after a pass that left no holes: the same, or four times the
    // members once they have fallen to an eighth of it.
    [[nodiscard]] std::size_t RoomAfterPass() const noexcept;
    // Moves the values to a new room of `places` (at least members.Places()) and returns the old
    // one, so that a caller may still read from it.
    std::unique_ptr<std::byte[]> MoveToRoom(std::size_t places);

    // The first members.Places() * stride bytes hold the values; the rest is uninitialised.
    // Operator new's alignment covers every fixed-width record.
    std::unique_ptr<std::byte[]> room;
    std::size_t roomPlaces = 0;
};

// Buffers of one element type: one byte vector per dense position (empty at a hole).
class BufferPool {
public:
    BufferPool(const TypeInfo& elementType, int registryRank);

    const TypeInfo& type;
    const std::size_t stride;
    const int rank;
    SparseSet members;

    [[nodiscard]] std::vector<std::byte>& At(std::uint32_t index) noexcept { return buffers[members.DenseOf(index)]; }
    [[nodiscard]] const std::vector<std::byte>& At(std::uint32_t index) const noexcept {
        return buffers[members.DenseOf(index)];
    }
    // Adds a member with an empty buffer; returns it.
    std::vector<std::byte>& Insert(std::uint32_t index, std::uint64_t sequence);
    // Frees the buffer and leaves a hole; squeezes the holes out once they outnumber the members.
    void Erase(Entity entity);
    void Clear() noexcept;
    // Makes members.IsInOrder() true; buffers move with their members.
    void PutInOrder();
    // Every member's buffer, in dense order.
    [[nodiscard]] std::span<const std::vector<std::byte>> Buffers() const noexcept { return buffers; }

private:
    void Compact();

    std::vector<std::vector<std::byte>> buffers;
};

}  // namespace Engine::detail
