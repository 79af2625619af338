#pragma once

// Storage of one component or buffer element type inside an EntityStore. Not API.
//
// Each type has a sparse set: `sparse[entityIndex]` holds the member's dense position + 1 (0: not a
// member), and the dense arrays hold the members ordered by the entity's creation sequence, so a
// query walks the entities in the order they were made, whatever order components were added
// and removed in. Adding to the newest entity appends; other structural changes shift the dense
// arrays, which is cheap at the sizes a game keeps and keeps iteration order stable.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "engine/io/CopyBytes.h"
#include "engine/reflect/TypeInfo.h"

namespace Engine::detail {

// One value of a record type over another: a byte copy when the type is trivially copyable,
// else the type's own copy.
inline void CopyValue(const TypeInfo& type, void* to, const void* from) {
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
    // Makes index a member placed by its creation sequence; returns its dense position.
    std::size_t Insert(std::uint32_t index, std::uint64_t sequence);
    // The same when it appends (the newest entity, the usual case and every load's) without
    // growing the sparse array; false, with nothing changed, otherwise.
    bool TryAppend(std::uint32_t index, std::uint64_t sequence) {
        if (index >= sparse.size() || (!denseSequence.empty() && denseSequence.back() >= sequence)) return false;
        dense.push_back(index);
        denseSequence.push_back(sequence);
        sparse[index] = static_cast<std::uint32_t>(dense.size());
        return true;
    }
    // Precondition: Has(index). Returns the dense position it had.
    std::size_t Erase(std::uint32_t index);
    void Clear() noexcept;
    [[nodiscard]] std::span<const std::uint32_t> Members() const noexcept { return dense; }
    // The entity index at a dense position; precondition: position < Size().
    [[nodiscard]] std::uint32_t MemberAt(std::size_t position) const noexcept { return dense[position]; }
    [[nodiscard]] std::size_t Size() const noexcept { return dense.size(); }

private:
    void Renumber(std::size_t from) noexcept;

    std::vector<std::uint32_t> sparse;
    std::vector<std::uint32_t> dense;            // entity indices
    std::vector<std::uint64_t> denseSequence;    // their creation sequences, ascending
};

// Components of one type: values packed in member order, `stride` bytes each.
class ComponentPool {
public:
    ComponentPool(const TypeInfo& componentType, int registryRank);

    const TypeInfo& type;
    const std::size_t stride;
    const int rank;   // position of the type in the registry: the order the store lists types in
    SparseSet members;

    [[nodiscard]] std::byte* At(std::uint32_t index) noexcept { return data.data() + members.DenseOf(index) * stride; }
    [[nodiscard]] const std::byte* At(std::uint32_t index) const noexcept {
        return data.data() + members.DenseOf(index) * stride;
    }
    // The value's storage when index is a member, else nullptr. Stride is the record size, passed
    // as a constant by typed callers.
    template <std::size_t Stride>
    [[nodiscard]] std::byte* Find(std::uint32_t index) noexcept {
        const std::uint32_t slot = members.Slot(index);
        return slot == 0 ? nullptr : data.data() + static_cast<std::size_t>(slot - 1) * Stride;
    }
    template <std::size_t Stride>
    [[nodiscard]] const std::byte* Find(std::uint32_t index) const noexcept {
        const std::uint32_t slot = members.Slot(index);
        return slot == 0 ? nullptr : data.data() + static_cast<std::size_t>(slot - 1) * Stride;
    }
    // The value at a dense position; precondition: position < members.Size().
    [[nodiscard]] std::byte* ValueAt(std::size_t position) noexcept { return data.data() + position * stride; }
    // Adds a member holding a copy of `value`, or a default-constructed value when it is nullptr;
    // returns its storage. Appending a byte copy to room already made is done inline.
    std::byte* Insert(std::uint32_t index, std::uint64_t sequence, const void* value = nullptr) {
        const std::size_t used = members.Size() * stride;
        if (value != nullptr && type.triviallyCopyable && data.size() >= used + stride &&
            members.TryAppend(index, sequence)) {
            std::byte* slot = data.data() + used;
            CopyBytes(slot, value, stride);
            return slot;
        }
        return InsertAnywhere(index, sequence, value);
    }
    void Erase(std::uint32_t index);
    void Clear() noexcept;
    // Every member's value, in member order.
    [[nodiscard]] const std::byte* Values() const noexcept { return data.data(); }
    [[nodiscard]] std::byte* Values() noexcept { return data.data(); }

private:
    std::byte* InsertAnywhere(std::uint32_t index, std::uint64_t sequence, const void* value);

    // Room for the values, grown by doubling: the first members.Size() * stride bytes hold them.
    // Operator new's alignment covers every fixed-width record.
    std::vector<std::byte> data;
};

// Buffers of one element type: one byte vector per member.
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
    void Erase(std::uint32_t index);
    void Clear() noexcept;
    // Every member's buffer, in member order.
    [[nodiscard]] std::span<const std::vector<std::byte>> Buffers() const noexcept { return buffers; }

private:
    std::vector<std::vector<std::byte>> buffers;
};

}  // namespace Engine::detail
