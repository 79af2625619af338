/*
 * Keeps entities in versioned slots, and their components and buffers in one pool per type, keyed
 * by slot index. Calls by type descriptor or by C++ type both resolve to a pool, and additions and
 * removals then go through the shared Attach and Detach helpers. Walks over component pools form a
 * linked stack, with one shared cursor naming the value the innermost walk is at. Code that
 * changes a component pool's membership or order must therefore announce it first, through
 * BeforeMembersTouch or BeforeMembersMove, so that open walks can save their place or copy the
 * entities they have left.
 */
#include "engine/entities/EntityStore.h"

#include <algorithm>
#include <string>

#include "engine/base/Errors.h"
#include "engine/reflect/TypeRegistry.h"

namespace Engine {
namespace {

// A component or buffer element must be a registered struct of fixed-width fields, nested
// structs included, so that its bytes are the whole value.
void CheckRecord(const TypeInfo& type, const TypeInfo& outer, int depth = 0) {
    if (type.kind != TypeKind::Struct || type.size == 0 || !type.construct || !type.copy) {
        throw EngineError("EntityStore: " + type.fullName + " is not a registered value type");
    }
    // The outermost type has depth 0, so depth 16 still passes and 17 throws. The limit also ends
    // the recursion for a struct that contains itself through its field descriptions.
    if (depth > 16) throw EngineError("EntityStore: " + outer.fullName + " nests structs too deeply");
    for (const FieldInfo& field : type.fields) {
        if (field.type.kind == ValueKind::Struct) {
            if (field.type.structType == nullptr) {
                throw EngineError("EntityStore: field " + field.name + " of " + type.fullName +
                                  " has an unresolved struct type");
            }
            // The outer type is passed down unchanged so that an error deep inside names the type
            // the caller tried to store.
            CheckRecord(*field.type.structType, outer, depth + 1);
        } else if (!IsFixedWidthKind(field.type.kind)) {
            throw EngineError("EntityStore: field " + field.name + " of " + outer.fullName +
                              " is not a fixed-width value, so the type cannot be stored");
        }
    }
}

// The types of the pools that hold the entity, in the pools' (registry) order.
template <class Pool>
std::vector<const TypeInfo*> TypesHolding(const std::vector<Pool*>& pools, std::uint32_t index) {
    std::vector<const TypeInfo*> result;
    for (const Pool* pool : pools) {
        if (pool->members.Has(index)) result.push_back(&pool->type);
    }
    return result;
}

template <class Pool>
void InsertByRank(std::vector<Pool*>& pools, Pool* pool) {
    // Pools are made in order of first use, so each is placed by rank here: adding rank 5 to ranks
    // 2 and 7 puts it between them. TypesHolding relies on this for an order that does not depend
    // on which type was used first.
    auto at = std::upper_bound(pools.begin(), pools.end(), pool,
                               [](const Pool* a, const Pool* b) { return a->rank < b->rank; });
    pools.insert(at, pool);
}

}  // namespace

EntityStore::EntityStore(const TypeRegistry& types) : registry(&types) {}

EntityStore::~EntityStore() = default;

// --- Section: Entities ---

Entity EntityStore::CreateEntity() {
    std::uint32_t index;
    // The slot freed last is reused first. FreeSlot has already raised its version, so the new
    // entity differs from the one that held the slot before.
    if (!freeIndices.empty()) {
        index = freeIndices.back();
        freeIndices.pop_back();
    } else {
        if (slots.size() >= 0xFFFFFFF0u) throw EngineError("EntityStore: too many entities");
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    // This has to come before the new entity takes a number. The new slot is not in creationOrder
    // yet, so renumbering passes over it and the entity then gets the number after the last live
    // one.
    if (nextSequence == lastSequence) RenumberSequences();
    EntitySlot& slot = slots[index];
    slot.sequence = nextSequence++;
    ++liveCount;
    const Entity entity{index, slot.version};
    creationOrder.push_back(entity);
    return entity;
}

void EntityStore::DestroyEntity(Entity entity) {
    CheckAlive(entity, "DestroyEntity");
    // Pools look members up by slot index alone, so every membership must go before the slot is
    // freed. One left behind would pass to the next entity that takes the slot.
    for (detail::ComponentPool* pool : componentsByRank) {
        if (pool->members.Has(entity.index)) RemoveMember(*pool, entity);
    }
    for (detail::BufferPool* pool : buffersByRank) {
        if (pool->members.Has(entity.index)) pool->Erase(entity);
    }
    FreeSlot(entity.index);
    --liveCount;
    ++deadInCreationOrder;
    // The list is rebuilt only once more than half of it is dead, which spreads the cost over many
    // destructions. With 65 dead, a list of 129 is compacted (130 > 129), while a list of 130
    // waits for one more.
    if (deadInCreationOrder > 64 && deadInCreationOrder * 2 > creationOrder.size()) CompactCreationOrder();
}

void EntityStore::DestroyAllEntities() {
    for (detail::ComponentPool* pool : componentsByRank) {
        // Open walks must copy the entities they have yet to visit while the pool still holds
        // them.
        BeforeMembersMove(*pool);
        pool->Clear();
    }
    for (detail::BufferPool* pool : buffersByRank) pool->Clear();
    for (std::uint32_t index = 0; index < slots.size(); ++index) {
        // A sequence of 0 means the slot is already free or retired. Freeing it again would put
        // its index on the free list twice, and two live entities could then share one slot.
        if (slots[index].sequence != 0) FreeSlot(index);
    }
    liveCount = 0;
    creationOrder.clear();
    deadInCreationOrder = 0;
}

// A slot's next entity gets the next version. A slot that has issued the last version is
// retired instead: a version that wrapped would name a new entity with an old handle (and 0 is
// the null entity's).
void EntityStore::FreeSlot(std::uint32_t index) {
    EntitySlot& slot = slots[index];
    // Cleared before the early return, so that a retired slot also reads as unoccupied in
    // DestroyAllEntities.
    slot.sequence = 0;
    if (slot.version == lastVersion) return;
    ++slot.version;
    freeIndices.push_back(index);
}

// Sequences are 32 bits, so that a slot is small. Once they run out, the live entities are
// numbered afresh from 1 in creation order, and the pools take the new numbers: their orders and
// every comparison they make stay as they were.
void EntityStore::RenumberSequences() {
    // A dead entry may name a slot that is free or has a newer entity in it. Numbering through
    // such an entry would mark a free slot as occupied or number a reused slot twice, so dead
    // entries go first.
    if (deadInCreationOrder > 0) CompactCreationOrder();
    std::uint32_t next = 1;
    // Live entities with sequences 5, 9 and 40 become 1, 2 and 3, and the next entity gets 4. The
    // slots must be finished before the pools are renumbered, because sequenceOf reads the new
    // numbers from them.
    for (const Entity entity : creationOrder) slots[entity.index].sequence = next++;
    nextSequence = next;
    const auto sequenceOf = [this](std::uint32_t index) { return slots[index].sequence; };
    for (detail::ComponentPool* pool : componentsByRank) pool->members.Renumber(sequenceOf);
    for (detail::BufferPool* pool : buffersByRank) pool->members.Renumber(sequenceOf);
}

std::vector<Entity> EntityStore::GetAllEntities() const {
    // The copy stays usable while the caller creates and destroys entities; the span from Entities
    // views creationOrder itself, which those calls change.
    const std::span<const Entity> entities = Entities();
    return std::vector<Entity>(entities.begin(), entities.end());
}

std::span<const Entity> EntityStore::Entities() const {
    if (deadInCreationOrder > 0) CompactCreationOrder();
    return creationOrder;
}

void EntityStore::CompactCreationOrder() const {
    // Erasing keeps the remaining entries in their relative order, so the list stays in creation
    // order. An entity that reused a slot has its own later entry, which survives when the old one
    // is dropped.
    std::erase_if(creationOrder, [this](Entity entity) { return !Exists(entity); });
    deadInCreationOrder = 0;
}

void EntityStore::ThrowNotAlive(Entity entity, const char* operation) {
    throw EngineError(std::string("EntityStore: ") + operation + " on " + ToString(entity) + ", which does not exist");
}

std::vector<Entity> EntityStore::Snapshot(const detail::SparseSet& members) const {
    const auto indices = members.Members();
    std::vector<Entity> result;
    result.reserve(indices.size());
    // Pools store bare indices, so the version is taken from the slot. That yields the right
    // entity because destroying one removes its memberships before its slot's version changes.
    for (std::uint32_t index : indices) result.push_back(Entity{index, slots[index].version});
    return result;
}

void EntityStore::ThrowNoComponent(Entity entity, const TypeInfo& type) {
    throw EngineError("EntityStore: " + ToString(entity) + " has no component " + type.fullName);
}

void EntityStore::ThrowNoBuffer(Entity entity, const TypeInfo& type) {
    throw EngineError("EntityStore: " + ToString(entity) + " has no buffer of " + type.fullName);
}

// --- Section: Walks ---

EntityStore::WalkScope::WalkScope(const EntityStore& owner, detail::ComponentPool& walkedPool,
                                  const void* typeKey) noexcept
    : store(owner) {
    walk.enclosing = store.innermostWalk;
    walk.pool = &walkedPool;
    walk.typeKey = typeKey;
    // The end is fixed at the size the pool has now, so growth during the walk falls outside its
    // range.
    walk.end = walkedPool.members.Size();
    // The depth selects the walk's own buffer in CopyWalksAhead: 0 for the outermost walk, 1 for
    // one begun inside it, and so on, so walks open together do not share a buffer.
    walk.depth = walk.enclosing == nullptr ? 0 : walk.enclosing->depth + 1;
    // The enclosing walk stops being the innermost one: its place moves from the cursor to it.
    if (walk.enclosing != nullptr && walk.enclosing->remaining == nullptr)
        walk.enclosing->next = store.NextOf(*walk.enclosing);
    // This must follow the NextOf call above, which reads the cursor only for the walk that is
    // still innermost.
    store.innermostWalk = &walk;
    // No action runs before the walk's first step names its entity.
    store.walked = WalkCursor{Entity::Null(), typeKey, nullptr};
}

EntityStore::WalkScope::~WalkScope() {
    // Walks end in the reverse order they began in, an exception unwinding them included.
    HT_ASSERT(store.innermostWalk == &walk, "EntityStore: walks ended out of order");
    store.innermostWalk = walk.enclosing;
    if (walk.remaining != nullptr) {
        // A large room is given back, so that a walk over a type long since small does not keep
        // what a walk over it when it was large needed.
        if (walk.remaining->capacity() > keptWalkRoom) {
            // Swapping with a temporary releases the memory, whereas clear in the other branch
            // keeps the capacity for the next walk at this depth.
            std::vector<Entity>().swap(*walk.remaining);
        } else {
            walk.remaining->clear();
        }
    }
    // An enclosing walk still in place is back at the member it handed out last.
    const MemberWalk* enclosing = walk.enclosing;
    if (enclosing != nullptr && enclosing->remaining == nullptr) {
        // The saved place is the member to visit next, so the current one is a step back: with
        // next at 5, the cursor returns to position 4.
        store.walked = store.CursorAt(*enclosing, enclosing->next - 1);
    } else {
        store.walked = WalkCursor{};
    }
}

// The innermost walk in place and untouched keeps its place only in the cursor, which its loop
// sets at every step anyway; the other walks' places were written out when a walk began inside
// them or when they were touched, and touched walks write it at every step.
std::size_t EntityStore::NextOf(const MemberWalk& walk) const {
    // A touched walk must not be worked out from the cursor, which TouchWalks and CopyWalksAhead
    // reset.
    if (&walk != innermostWalk || walk.touched) return walk.next;
    HT_ASSERT(walked.value != nullptr && walked.typeKey == walk.typeKey,
              "EntityStore: the innermost walk has no cursor");
    // The distance of the current value from the start of the pool's values gives its position.
    // With a stride of 12, a value 36 bytes in is at position 3, so the next is 4. This holds only
    // while the values have not moved since the cursor was set, which is why changes are announced
    // beforehand.
    return static_cast<std::size_t>(walked.value - walk.pool->Values()) / walk.pool->stride + 1;
}

void EntityStore::PutInOrder(detail::ComponentPool& pool) const {
    BeforeMembersMove(pool);
    pool.PutInOrder();
}

void EntityStore::RemoveMember(detail::ComponentPool& pool, Entity entity) {
    // Removal has two stages. Erasing can leave a hole, for which walks need only save their
    // place; if the pool has become sparse, compacting shifts the members, so the walks must copy
    // their remaining entities before that.
    BeforeMembersTouch(pool);
    pool.Erase(entity);
    if (!pool.members.IsSparse()) return;
    BeforeMembersMove(pool);
    pool.Compact();
}

// A walk first touched keeps its place from then on in itself; the cursor of the walk innermost
// over the pool may name a value that moves or goes.
void EntityStore::TouchWalks(const detail::ComponentPool& pool) const {
    for (MemberWalk* walk = innermostWalk; walk != nullptr; walk = walk->enclosing) {
        // A walk already touched has its place in next, and walks copied ahead are marked touched
        // as well, so neither is worked out again.
        if (walk->pool != &pool || walk->touched) continue;
        // The order matters: once touched is set, NextOf returns the stored next, and once the
        // cursor is reset below, the innermost walk's place can no longer be computed.
        walk->next = NextOf(*walk);
        walk->touched = true;
    }
    // A cursor over another pool is left alone, since a change to this pool does not move its
    // value.
    if (innermostWalk != nullptr && innermostWalk->pool == &pool) walked = WalkCursor{};
}

// Before the members move, every walk over the pool still in place copies the entities it has yet
// to visit (those that left a hole included), so it goes on exactly as over a snapshot taken at
// its start.
void EntityStore::CopyWalksAhead(const detail::ComponentPool& pool) const {
    for (MemberWalk* walk = innermostWalk; walk != nullptr; walk = walk->enclosing) {
        // A walk that already has its copy no longer depends on positions in the pool, and copying
        // again would overwrite the list it is going through.
        if (walk->pool != &pool || walk->remaining != nullptr) continue;
        while (walkBuffers.size() <= walk->depth) walkBuffers.emplace_back();
        // The walk keeps a pointer to this buffer, so walkBuffers must be a container whose
        // elements stay in place when it grows for a deeper walk.
        std::vector<Entity>& buffer = walkBuffers[walk->depth];
        buffer.clear();
        const std::size_t next = NextOf(*walk);
        buffer.reserve(walk->end - next);
        // With next at 2 and end at 5, positions 2, 3 and 4 are copied. Members added after the
        // walk began lie past end and are left out.
        for (std::size_t position = next; position < walk->end; ++position)
            buffer.push_back(EntityAt(pool.members, position));
        walk->remaining = &buffer;
        walk->touched = true;
    }
    if (innermostWalk != nullptr && innermostWalk->pool == &pool) walked = WalkCursor{};
}

// --- Section: Pools ---

int EntityStore::RankOf(const TypeInfo& type) const {
    const auto& all = registry->Types();
    // Comparing addresses, not just the index, refuses a descriptor from another registry that
    // happens to have a valid index here. The range test must come first to keep the lookup in
    // bounds.
    if (type.registryIndex >= all.size() || all[type.registryIndex] != &type) {
        throw EngineError("EntityStore: " + type.fullName + " is not a type of this store's registry");
    }
    return static_cast<int>(type.registryIndex);
}

detail::ComponentPool& EntityStore::MakeComponentPool(const TypeInfo& type) const {
    // Both checks run before any table changes, so a refused type leaves no trace. Call this only
    // for a rank that has no pool yet: the assignment below would destroy an existing pool while
    // componentsByRank still points to it.
    const int rank = RankOf(type);
    CheckRecord(type, type);
    // The table gets a place for every type registered so far, so it grows again only if the
    // registry has grown. Resizing moves the owning pointers but not the pools, so raw pointers to
    // pools stay good.
    if (componentPools.size() <= static_cast<std::size_t>(rank)) componentPools.resize(registry->Types().size());
    auto& pool = componentPools[static_cast<std::size_t>(rank)];
    pool = std::make_unique<detail::ComponentPool>(type, rank);
    InsertByRank(componentsByRank, pool.get());
    return *pool;
}

detail::BufferPool& EntityStore::MakeBufferPool(const TypeInfo& type) const {
    // The same steps and precondition as for components, but with separate tables, so one type can
    // serve both as a component and as a buffer element.
    const int rank = RankOf(type);
    CheckRecord(type, type);
    if (bufferPools.size() <= static_cast<std::size_t>(rank)) bufferPools.resize(registry->Types().size());
    auto& pool = bufferPools[static_cast<std::size_t>(rank)];
    pool = std::make_unique<detail::BufferPool>(type, rank);
    InsertByRank(buffersByRank, pool.get());
    return *pool;
}

namespace {

const TypeInfo& TypedInfo(const TypeRegistry& registry, std::type_index type, std::size_t size) {
    const TypeInfo* info = registry.Find(type);
    if (info == nullptr) {
        throw EngineError(std::string("EntityStore: type not registered: ") + type.name());
    }
    // The size comes from the caller's C++ type. Typed access steps through raw bytes by that
    // size, so a registration that disagrees must be refused before a pool is used.
    if (info->size != size) throw EngineError("EntityStore: registered size of " + info->fullName + " is wrong");
    return *info;
}

}  // namespace

detail::ComponentPool& EntityStore::ResolveTypedComponents(std::type_index type, std::size_t size,
                                                           std::uint32_t slot) const {
    detail::ComponentPool& pool = ComponentsOf(TypedInfo(*registry, type, size));
    // Slots may be resolved in any order, so gaps are filled with null: resolving slot 5 in a
    // table of 3 makes it 6 long, with 3 and 4 null. The pool is looked up first, so a type that
    // is refused leaves the table unchanged.
    if (slot >= typedComponents.size()) typedComponents.resize(static_cast<std::size_t>(slot) + 1, nullptr);
    typedComponents[slot] = &pool;
    return pool;
}

detail::BufferPool& EntityStore::ResolveTypedBuffers(std::type_index type, std::size_t size, std::uint32_t slot) const {
    detail::BufferPool& pool = BuffersOf(TypedInfo(*registry, type, size));
    if (slot >= typedBuffers.size()) typedBuffers.resize(static_cast<std::size_t>(slot) + 1, nullptr);
    typedBuffers[slot] = &pool;
    return pool;
}

bool EntityStore::AttachComponent(Entity entity, detail::ComponentPool& pool, const void* value) {
    CheckAlive(entity, "AddComponent");
    if (pool.members.Has(entity.index)) {
        // An existing component is overwritten in place, or kept as it is when value is null.
        // Membership does not change, so open walks need no notice.
        if (value != nullptr) detail::CopyValue(pool.type, pool.At(entity.index), value);
        return false;
    }
    // Inserting can move the pool's values, so walks save their place while the cursor still
    // points at a valid one.
    BeforeMembersTouch(pool);
    pool.Insert(entity.index, slots[entity.index].sequence, value);
    return true;
}

bool EntityStore::DetachComponent(Entity entity, detail::ComponentPool& pool) {
    // Unlike adding, removing from a dead entity is not an error; it just reports that nothing was
    // removed.
    if (!Exists(entity) || !pool.members.Has(entity.index)) return false;
    RemoveMember(pool, entity);
    return true;
}

std::vector<std::byte>& EntityStore::AttachBuffer(Entity entity, detail::BufferPool& pool) {
    CheckAlive(entity, "AddBuffer");
    // An existing buffer comes back with its contents. Both AddBuffer forms clear the result, so
    // adding over an existing buffer empties it.
    if (pool.members.Has(entity.index)) return pool.At(entity.index);
    return pool.Insert(entity.index, slots[entity.index].sequence);
}

bool EntityStore::DetachBuffer(Entity entity, detail::BufferPool& pool) {
    if (!Exists(entity) || !pool.members.Has(entity.index)) return false;
    // Walks run over component pools only, so buffer pools change without any notice to them.
    pool.Erase(entity);
    return true;
}

std::vector<std::byte>& EntityStore::BufferBytes(Entity entity, detail::BufferPool& pool) {
    // Existence must be tested as well because membership goes by index alone: without it, a stale
    // handle 3:1 would reach the buffer of the live entity 3:2.
    if (!Exists(entity) || !pool.members.Has(entity.index)) ThrowNoBuffer(entity, pool.type);
    return pool.At(entity.index);
}

const std::vector<std::byte>& EntityStore::BufferBytes(Entity entity, const detail::BufferPool& pool) const {
    if (!Exists(entity) || !pool.members.Has(entity.index)) ThrowNoBuffer(entity, pool.type);
    return pool.At(entity.index);
}

// --- Section: By type descriptor, components ---

std::vector<const TypeInfo*> EntityStore::GetComponentTypes(Entity entity) const {
    return Exists(entity) ? TypesHolding(componentsByRank, entity.index) : std::vector<const TypeInfo*>();
}

bool EntityStore::HasComponent(Entity entity, const TypeInfo& type) const {
    // For a dead entity the answer is false before the type is looked at, so an unsuitable type is
    // not reported then.
    return Exists(entity) && ComponentsOf(type).members.Has(entity.index);
}

void EntityStore::GetComponentRaw(Entity entity, const TypeInfo& type, void* out) const {
    const detail::ComponentPool& pool = ComponentsOf(type);
    if (!Exists(entity) || !pool.members.Has(entity.index)) ThrowNoComponent(entity, type);
    detail::CopyValue(type, out, pool.At(entity.index));
}

void EntityStore::SetComponentRaw(Entity entity, const TypeInfo& type, const void* value) {
    detail::ComponentPool& pool = ComponentsOf(type);
    if (!Exists(entity) || !pool.members.Has(entity.index)) ThrowNoComponent(entity, type);
    detail::CopyValue(type, pool.At(entity.index), value);
}

bool EntityStore::AddComponent(Entity entity, const TypeInfo& type) {
    return AttachComponent(entity, ComponentsOf(type), nullptr);
}

bool EntityStore::AddComponentRaw(Entity entity, const TypeInfo& type, const void* value) {
    return AttachComponent(entity, ComponentsOf(type), value);
}

bool EntityStore::RemoveComponent(Entity entity, const TypeInfo& type) {
    return DetachComponent(entity, ComponentsOf(type));
}

BoxedValue EntityStore::GetComponentValue(Entity entity, const TypeInfo& type) const {
    const detail::ComponentPool& pool = ComponentsOf(type);
    if (!Exists(entity) || !pool.members.Has(entity.index)) ThrowNoComponent(entity, type);
    return BoxedValue(type, pool.At(entity.index));
}

void EntityStore::SetComponentValue(Entity entity, const BoxedValue& value) {
    // An empty box throws from type() before the store is reached.
    SetComponentRaw(entity, value.type(), value.data());
}

bool EntityStore::AddComponentValue(Entity entity, const BoxedValue& value) {
    return AddComponentRaw(entity, value.type(), value.data());
}

std::vector<Entity> EntityStore::GetEntitiesWith(const TypeInfo& type) const {
    return Snapshot(InOrder(ComponentsOf(type)).members);
}

EntityStore::ComponentColumn EntityStore::GetComponentColumn(const TypeInfo& type) const {
    const detail::ComponentPool& pool = InOrder(ComponentsOf(type));
    // The values are pointed to inside the pool, not copied, so a column is good only until the
    // pool next changes its members. The value at position 5 with a stride of 8 starts 40 bytes
    // in.
    return {pool.members.Members(), pool.Values(), pool.stride};
}

// --- Section: By type descriptor, buffers ---

std::vector<const TypeInfo*> EntityStore::GetBufferTypes(Entity entity) const {
    return Exists(entity) ? TypesHolding(buffersByRank, entity.index) : std::vector<const TypeInfo*>();
}

bool EntityStore::HasBuffer(Entity entity, const TypeInfo& elementType) const {
    return Exists(entity) && BuffersOf(elementType).members.Has(entity.index);
}

void EntityStore::AddBuffer(Entity entity, const TypeInfo& elementType) {
    AttachBuffer(entity, BuffersOf(elementType)).clear();
}

bool EntityStore::RemoveBuffer(Entity entity, const TypeInfo& elementType) {
    return DetachBuffer(entity, BuffersOf(elementType));
}

std::size_t EntityStore::GetBufferLength(Entity entity, const TypeInfo& elementType) const {
    const detail::BufferPool& pool = BuffersOf(elementType);
    return BufferBytes(entity, pool).size() / pool.stride;
}

void EntityStore::ResizeBuffer(Entity entity, const TypeInfo& elementType, std::size_t length) {
    detail::BufferPool& pool = BuffersOf(elementType);
    std::vector<std::byte>& bytes = BufferBytes(entity, pool);
    const std::size_t old = bytes.size() / pool.stride;
    bytes.resize(length * pool.stride);
    // Growing adds zero bytes, which need not be the type's defaults, so each new element is
    // constructed. Going from 2 to 4 elements of 8 bytes constructs at offsets 16 and 24; when
    // shrinking, the loop does not run.
    for (std::size_t i = old; i < length; ++i) elementType.construct(bytes.data() + i * pool.stride);
}

namespace {

void CheckElementIndex(Entity entity, const TypeInfo& type, std::size_t index, std::size_t length) {
    // With an empty buffer the length is 0, so every index is refused.
    if (index >= length) {
        throw EngineError("EntityStore: element " + std::to_string(index) + " of the " + type.fullName + " buffer of " +
                          ToString(entity) + " is out of range (length " + std::to_string(length) + ")");
    }
}

}  // namespace

void EntityStore::GetBufferElementRaw(Entity entity, const TypeInfo& elementType, std::size_t index, void* out) const {
    const detail::BufferPool& pool = BuffersOf(elementType);
    const std::vector<std::byte>& bytes = BufferBytes(entity, pool);
    CheckElementIndex(entity, elementType, index, bytes.size() / pool.stride);
    detail::CopyValue(elementType, out, bytes.data() + index * pool.stride);
}

void EntityStore::SetBufferElementRaw(Entity entity, const TypeInfo& elementType, std::size_t index,
                                      const void* value) {
    detail::BufferPool& pool = BuffersOf(elementType);
    std::vector<std::byte>& bytes = BufferBytes(entity, pool);
    CheckElementIndex(entity, elementType, index, bytes.size() / pool.stride);
    detail::CopyValue(elementType, bytes.data() + index * pool.stride, value);
}

BoxedValue EntityStore::GetBufferElementValue(Entity entity, const TypeInfo& elementType, std::size_t index) const {
    // The box first holds a default value, giving the raw read a constructed object to copy over.
    BoxedValue result(elementType);
    GetBufferElementRaw(entity, elementType, index, result.data());
    return result;
}

void EntityStore::SetBufferElementValue(Entity entity, std::size_t index, const BoxedValue& value) {
    SetBufferElementRaw(entity, value.type(), index, value.data());
}

EntityStore::BufferColumn EntityStore::GetBufferColumn(const TypeInfo& elementType) const {
    const detail::BufferPool& pool = InOrder(BuffersOf(elementType));
    // The buffers hold raw bytes, so a reader needs the stride to turn a byte size into an element
    // count, as GetBufferLength does.
    return {pool.members.Members(), pool.Buffers(), pool.stride};
}

}  // namespace Engine
