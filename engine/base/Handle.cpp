/*
 * Maps object ids to objects through one table shared by the whole process. An id pairs a slot
 * index with a generation: Allocate raises the generation, Release empties the slot for reuse, and
 * Lookup returns the object only while both still match. The table does not own the objects.
 */
#include "engine/base/Handle.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Errors.h"

namespace Engine {
namespace detail {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1);   // index 0 is never issued
    std::vector<std::uint32_t> freeList;
    std::size_t live = 0;
};

Table& TheTable() {
    static Table table;   // Handles must work for every object, whichever runtime made it.
    return table;
}

}  // namespace

ObjectId ObjectTable::Allocate(Object* object) {
    Table& table = TheTable();
    std::uint32_t index;
    if (!table.freeList.empty()) {
        index = table.freeList.back();
        table.freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    Slot& slot = table.slots[index];
    // A slot freed at generation 3 comes back as 4, so old ids miss. Wrapping skips 0, the
    // generation of the reserved slot.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    slot.object = object;
    ++table.live;
    return {index, slot.generation};
}

void ObjectTable::Release(ObjectId id) noexcept {
    Table& table = TheTable();
    if (id.index == 0 || id.index >= table.slots.size()) return;
    Slot& slot = table.slots[id.index];
    // A stale or repeated release stops here; otherwise the index would enter the free list twice
    // and two objects would share a slot.
    if (slot.generation != id.generation || slot.object == nullptr) return;
    slot.object = nullptr;
    --table.live;
    table.freeList.push_back(id.index);
}

Object* ObjectTable::Lookup(ObjectId id) noexcept {
    const Table& table = TheTable();
    if (id.index >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t ObjectTable::LiveCount() noexcept { return TheTable().live; }

void ThrowDeadHandle(const char* typeName) {
    throw DeadHandleError(std::string("Handle: the object (") + typeName + ") has been destroyed or was never set");
}

}  // namespace detail
}  // namespace Engine
