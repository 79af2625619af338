#pragma once

// The entity store: every piece of persistent game state lives here as value components and
// per-entity buffers of registered record types. Main thread only.
//
// Model
//   - An Entity is index + version (Entity.h); Exists(e) is the alive test. Live entities are
//     enumerated in creation order, which a save keeps (it recreates them in that order).
//   - An entity has at most one component and at most one buffer per registered type. Every
//     component and buffer element is a registered struct of fixed-width fields (bools, integers,
//     floats, enumerations and nested structs of those); anything else is refused with EngineError.
//   - Values live in the store. Typed calls copy them in and out; nothing hands out a reference
//     that a later structural change (add, remove, create, destroy) could leave dangling.
//   - Queries walk the members of a type in entity creation order.
//   - Every structural change (create, add, remove, destroy, adding and removing a buffer) costs
//     amortised constant time whatever the store's size: a type's members are kept in creation
//     order lazily (detail/Pools.h), and the first query, walk or column of a type after changes
//     to it puts them back in order, in one pass over them. What a type holds, and what putting it
//     in order costs, follow its members now, not the most it ever had.
//   - A slot is reused with the next version; one that has issued the last version is retired, so
//     an old entity never names a new one.
//   - ForEachEntityWith<T> visits exactly the entities that had T when it began, in that order,
//     whatever its action adds, removes, creates or destroys. It walks T's members in place and
//     hands GetComponent<T> / SetComponent<T> of the entity just handed out its value without a
//     lookup. Adding T and taking it away move no member (new ones go after the end, a leaving
//     one leaves a hole that still names its entity), so the walk stays in place over them; only
//     before T's members move (holes squeezed out, the order put back, DestroyAllEntities) does it
//     copy the members still to come into a buffer the store keeps (one per nesting depth,
//     reused) and go on over that copy, as if it had taken a snapshot up front.
//
// Typed access (T: a registered, trivially copyable record; unregistered T throws EngineError)
//   HasComponent<T>(e)  GetComponent<T>(e)  SetComponent<T>(e, v)  TryGetComponent<T>(e, out)
//   AddComponent<T>(e, v = {})   (true when newly attached; the value is set either way)
//   RemoveComponent<T>(e)        (false when absent)
//   AddBuffer<T>(e) / GetBuffer<T>(e) -> EntityBuffer<T>, HasBuffer<T>(e), RemoveBuffer<T>(e)
//   GetEntitiesWith<T>(), ForEachEntityWith<T>(action), CountEntitiesWith<T>()
// A typed call finds its type's storage through a per-type slot cached in the store: no map lookup.
//
// Access by type descriptor (the save conversion, the game's access by run-time type)
//   ForEachEntity(action), GetAllEntities()                       every live entity, creation order
//   GetComponentTypes(e), GetBufferTypes(e)                        the types on e, in registry order
//   HasComponent(e, type)  GetComponentValue(e, type)  SetComponentValue(e, value)
//   GetComponentColumn(type), GetBufferColumn(type), Entities()   whole types at once, no copies
//   AddComponent(e, type) (default value)  AddComponentValue(e, value)  RemoveComponent(e, type)
//   GetComponentRaw(e, type, out)  SetComponentRaw(e, type, in)  AddComponentRaw(e, type, in)
//   HasBuffer(e, type)  AddBuffer(e, type)  RemoveBuffer(e, type)
//   GetBufferLength(e, type)  ResizeBuffer(e, type, n) (new elements default-constructed)
//   GetBufferElementValue(e, type, i)  SetBufferElementValue(e, i, value)
//   GetBufferElementRaw(e, type, i, out)  SetBufferElementRaw(e, type, i, in)
// Raw calls copy exactly type.size bytes from or to suitably aligned memory holding a value of
// that type (a BoxedValue's data(), or a T). A type descriptor finds its storage by the type's
// registry position: no map lookup.
//
// Failures: a dead entity, a missing component or buffer, or an element index out of range throws
// EngineError naming the entity and the type; queries and Has/TryGet calls never throw for those.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <span>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/entities/BoxedValue.h"
#include "engine/entities/Entity.h"
#include "engine/entities/detail/Pools.h"
#include "engine/reflect/Fwd.h"

namespace Engine {

template <class T>
class EntityBuffer;

class EntityStore final {
public:
    // Types are looked up in `types`, which must outlive the store.
    explicit EntityStore(const TypeRegistry& types);
    ~EntityStore();
    EntityStore(const EntityStore&) = delete;
    EntityStore& operator=(const EntityStore&) = delete;

    [[nodiscard]] const TypeRegistry& types() const noexcept { return *registry; }

    // --- Entities ---
    Entity CreateEntity();
    // With all its components and buffers; throws EngineError for a dead or null entity.
    void DestroyEntity(Entity entity);
    void DestroyAllEntities();
    [[nodiscard]] bool Exists(Entity entity) const noexcept {
        return entity.index < slots.size() && slots[entity.index].version == entity.version &&
               slots[entity.index].sequence != 0;
    }
    [[nodiscard]] std::size_t EntityCount() const noexcept { return liveCount; }
    // A snapshot of every live entity in creation order.
    [[nodiscard]] std::vector<Entity> GetAllEntities() const;
    // The same entities without a copy, for reading the whole store at once (the save); valid
    // until the next structural change.
    [[nodiscard]] std::span<const Entity> Entities() const;
    // Calls action(entity) for each entity of a snapshot taken first, so the action may create and
    // destroy entities; entities it destroys are still visited (test with Exists).
    template <class F>
    void ForEachEntity(F&& action) const {
        for (Entity entity : GetAllEntities()) action(entity);
    }

    // --- Typed components ---
    template <class T>
    [[nodiscard]] bool HasComponent(Entity entity) const {
        return Exists(entity) && TypedComponents<T>().members.Has(entity.index);
    }
    template <class T>
    [[nodiscard]] T GetComponent(Entity entity) const {
        T value;
        std::memcpy(static_cast<void*>(&value), ValueOf<T>(entity), sizeof(T));
        return value;
    }
    template <class T>
    void SetComponent(Entity entity, const T& value) {
        std::memcpy(ValueOf<T>(entity), static_cast<const void*>(&value), sizeof(T));
    }
    // Sets `result` and returns true when present; leaves it unchanged and returns false otherwise.
    template <class T>
    bool TryGetComponent(Entity entity, T& result) const {
        const detail::ComponentPool& pool = TypedComponents<T>();
        const std::byte* at = Exists(entity) ? pool.Find<sizeof(T)>(entity.index) : nullptr;
        if (at == nullptr) return false;
        std::memcpy(static_cast<void*>(&result), at, sizeof(T));
        return true;
    }
    template <class T>
    bool AddComponent(Entity entity, const T& value = T{}) {
        return AttachComponent(entity, TypedComponents<T>(), &value);
    }
    template <class T>
    bool RemoveComponent(Entity entity) {
        return DetachComponent(entity, TypedComponents<T>());
    }

    // --- Typed buffers ---
    // Attaches an empty buffer (an existing one is emptied); throws for a dead entity.
    template <class T>
    EntityBuffer<T> AddBuffer(Entity entity);
    // Throws EngineError when the entity has no such buffer.
    template <class T>
    [[nodiscard]] EntityBuffer<T> GetBuffer(Entity entity);
    template <class T>
    [[nodiscard]] bool HasBuffer(Entity entity) const {
        return Exists(entity) && TypedBuffers<T>().members.Has(entity.index);
    }
    template <class T>
    bool RemoveBuffer(Entity entity) {
        return DetachBuffer(entity, TypedBuffers<T>());
    }

    // --- Typed queries (components only) ---
    template <class T>
    [[nodiscard]] std::vector<Entity> GetEntitiesWith() const {
        return Snapshot(InOrder(TypedComponents<T>()).members);
    }
    template <class T>
    [[nodiscard]] std::size_t CountEntitiesWith() const {
        return TypedComponents<T>().members.Size();
    }
    // Calls action(entity) for every entity that had T when the walk began, in creation order; the
    // action may change the store freely (see the header comment), and entities it destroys or
    // strips of T before their turn are still visited (test with Exists). Nests; the walk's state
    // is released however it ends.
    template <class T, class F>
    void ForEachEntityWith(F&& action) const {
        detail::ComponentPool& pool = InOrder(TypedComponents<T>());
        WalkScope scope(*this, pool, detail::TypeKey<T>());
        MemberWalk& walk = scope.walk;
        // The cursor names the entity handed out and where its value is (null when it has none
        // any more), and is where the walk's place is kept while it is the innermost one and
        // untouched. All of it is written at every step, so that the compiler, seeing it written
        // just before the action's GetComponent<T> of this entity, can drop that call's check
        // altogether.
        //
        // Untouched while the members stay as they were: then neither the members nor the values
        // have moved, so their addresses stay in locals, and so does the position.
        const std::uint32_t* members = pool.members.Members().data();
        std::byte* values = pool.Values();
        const std::size_t end = walk.end;
        if (values == nullptr) return;   // no member ever: nothing to visit
        for (std::size_t position = 0; position < end; ++position) {
            const std::uint32_t index = members[position];
            const Entity entity{index, slots[index].version};   // slots may move: entities are made
            walked = WalkCursor{entity, detail::TypeKey<T>(), values + position * sizeof(T)};
            action(entity);
            if (walk.touched) break;
        }
        // Members were added or left holes: still in place, but the arrays may have grown
        // elsewhere, so each step finds them again, and the place is kept in the walk.
        while (walk.touched && walk.remaining == nullptr && walk.next < end) {
            const WalkCursor cursor = CursorAt(walk, walk.next++);
            const Entity entity = cursor.entity;
            // Marked with T's key itself, which the compiler knows, rather than the walk's copy
            // of it: so the action's typed access to this entity needs no lookup here either, and
            // no call that would make the action keep its state in memory in every loop.
            walked = WalkCursor{entity, detail::TypeKey<T>(), cursor.value};
            action(entity);
        }
        if (walk.remaining == nullptr) return;
        // The members moved: the rest goes over the copy made before they did.
        for (std::size_t i = 0; i < walk.remaining->size(); ++i) {
            const Entity entity = (*walk.remaining)[i];
            std::byte* value = Exists(entity) ? pool.Find<sizeof(T)>(entity.index) : nullptr;
            walked = WalkCursor{entity, detail::TypeKey<T>(), value};
            action(entity);
        }
    }

    // --- By type descriptor: components ---
    [[nodiscard]] std::vector<const TypeInfo*> GetComponentTypes(Entity entity) const;
    [[nodiscard]] bool HasComponent(Entity entity, const TypeInfo& type) const;
    void GetComponentRaw(Entity entity, const TypeInfo& type, void* out) const;
    void SetComponentRaw(Entity entity, const TypeInfo& type, const void* value);
    // Attaches a default-constructed value; an existing component keeps its value. True when newly attached.
    bool AddComponent(Entity entity, const TypeInfo& type);
    // Attaches (when absent) and sets the value. True when newly attached.
    bool AddComponentRaw(Entity entity, const TypeInfo& type, const void* value);
    bool RemoveComponent(Entity entity, const TypeInfo& type);
    [[nodiscard]] BoxedValue GetComponentValue(Entity entity, const TypeInfo& type) const;
    void SetComponentValue(Entity entity, const BoxedValue& value);
    bool AddComponentValue(Entity entity, const BoxedValue& value);
    // Entities having a component of that type, in creation order.
    [[nodiscard]] std::vector<Entity> GetEntitiesWith(const TypeInfo& type) const;
    // Every holder of a type at once, for reading a whole type (the save): the holders' entity
    // indices in creation order, and their values in the same order, `stride` bytes apart. Valid
    // until the next structural change.
    struct ComponentColumn {
        std::span<const std::uint32_t> entityIndices;
        const std::byte* values = nullptr;
        std::size_t stride = 0;
    };
    [[nodiscard]] ComponentColumn GetComponentColumn(const TypeInfo& type) const;

    // --- By type descriptor: buffers ---
    [[nodiscard]] std::vector<const TypeInfo*> GetBufferTypes(Entity entity) const;
    [[nodiscard]] bool HasBuffer(Entity entity, const TypeInfo& elementType) const;
    void AddBuffer(Entity entity, const TypeInfo& elementType);   // empty; an existing one is emptied
    bool RemoveBuffer(Entity entity, const TypeInfo& elementType);
    [[nodiscard]] std::size_t GetBufferLength(Entity entity, const TypeInfo& elementType) const;
    void ResizeBuffer(Entity entity, const TypeInfo& elementType, std::size_t length);
    void GetBufferElementRaw(Entity entity, const TypeInfo& elementType, std::size_t index, void* out) const;
    void SetBufferElementRaw(Entity entity, const TypeInfo& elementType, std::size_t index, const void* value);
    [[nodiscard]] BoxedValue GetBufferElementValue(Entity entity, const TypeInfo& elementType, std::size_t index) const;
    void SetBufferElementValue(Entity entity, std::size_t index, const BoxedValue& value);
    // Every buffer of an element type at once, as GetComponentColumn: per holder, its elements'
    // bytes (`stride` bytes an element).
    struct BufferColumn {
        std::span<const std::uint32_t> entityIndices;
        std::span<const std::vector<std::byte>> elements;
        std::size_t stride = 0;
    };
    [[nodiscard]] BufferColumn GetBufferColumn(const TypeInfo& elementType) const;

    // --- Used by EntityBuffer ---
    // The live bytes of an entity's buffer; valid until the next structural change. Throws
    // EngineError when the entity is dead or has no such buffer.
    [[nodiscard]] std::vector<std::byte>& BufferBytes(Entity entity, detail::BufferPool& pool);
    [[nodiscard]] const std::vector<std::byte>& BufferBytes(Entity entity, const detail::BufferPool& pool) const;

private:
    // One ForEachEntityWith in progress. In place, `end` is the number of members the pool had
    // when the walk began and `next` the dense position after the member last handed out. It is
    // written when another walk begins inside this one and, once the walk is touched (its pool
    // got members or holes), at every step; before, the cursor says where the walk is. Just
    // before its pool's members move, the walk copies the members it still has to visit into
    // `remaining` and goes on over that copy.
    struct MemberWalk {
        MemberWalk* enclosing = nullptr;            // the store's walk this one runs inside of
        detail::ComponentPool* pool = nullptr;
        const void* typeKey = nullptr;
        std::vector<Entity>* remaining = nullptr;   // null while walking in place
        std::size_t next = 0;
        std::size_t end = 0;
        std::size_t depth = 0;                      // the number of walks enclosing this one
        bool touched = false;
    };
    // The entity the innermost walk has handed to its action and where its value is (null when it
    // has none), so that typed access to that entity needs no lookup. Cleared (no type key) before
    // any change to the walked pool's members, which may move the values or take this one away.
    struct WalkCursor {
        Entity entity;
        const void* typeKey = nullptr;
        std::byte* value = nullptr;
    };
    // Links a walk into the store for the length of a ForEachEntityWith, however the walk ends.
    class WalkScope final {
    public:
        WalkScope(const EntityStore& owner, detail::ComponentPool& walkedPool, const void* typeKey) noexcept;
        ~WalkScope();
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

        MemberWalk walk;

    private:
        const EntityStore& store;
    };

    // Whether the entity is the one the innermost walk over T has just handed out: its T value is
    // then at walked.value.
    template <class T>
    [[nodiscard]] bool IsWalked(Entity entity) const noexcept {
        return entity == walked.entity && walked.typeKey == detail::TypeKey<T>();
    }
    // Where the entity's T value is, for the length of a call; throws EngineError when the entity
    // is dead or has no T.
    template <class T>
    [[nodiscard]] std::byte* ValueOf(Entity entity) const {
        if (IsWalked<T>(entity)) {
            if (walked.value == nullptr) ThrowNoComponent(entity, TypedComponents<T>().type);
            return walked.value;
        }
        detail::ComponentPool& pool = TypedComponents<T>();
        std::byte* at = Exists(entity) ? pool.Find<sizeof(T)>(entity.index) : nullptr;
        if (at == nullptr) ThrowNoComponent(entity, pool.type);
        return at;
    }

    // The entity at a dense position of a pool: its member, or the entity that left a hole there.
    [[nodiscard]] Entity EntityAt(const detail::SparseSet& members, std::size_t position) const noexcept {
        if (members.IsHole(position)) return members.LeftAt(position);
        const std::uint32_t index = members.Members()[position];
        return Entity{index, slots[index].version};
    }
    // The cursor of an in-place walk at a dense position: its member, or the entity that left a
    // hole there with the value it has now, if any.
    [[nodiscard]] WalkCursor CursorAt(const MemberWalk& walk, std::size_t position) const noexcept {
        detail::ComponentPool& pool = *walk.pool;
        const Entity entity = EntityAt(pool.members, position);
        if (!pool.members.IsHole(position)) return WalkCursor{entity, walk.typeKey, pool.ValueAt(position)};
        return WalkCursor{entity, walk.typeKey, Exists(entity) ? pool.Find(entity.index) : nullptr};
    }

    // Eight bytes, so that the slots of a large store stay in the caches as long as can be: a
    // late add or a destroy in a random order reads one.
    struct EntitySlot {
        std::uint32_t version = 1;
        std::uint32_t sequence = 0;   // the entity's place in creation order; 0 while the slot is free
    };
    // The highest version a slot issues; a slot that has issued it is never reused.
    static constexpr std::uint32_t lastVersion = 0xFFFFFFFFu;
    // The first sequence not issued: reaching it renumbers the live entities.
    static constexpr std::uint32_t lastSequence = 0xFFFFFFFFu;
    // The room of a walk buffer kept between walks, in entities.
    static constexpr std::size_t keptWalkRoom = 4096;

    void FreeSlot(std::uint32_t index);
    void RenumberSequences();

    template <class T>
    static void CheckRecordType() {
        static_assert(std::is_trivially_copyable_v<T>, "components and buffer elements are plain value records");
        static_assert(std::is_default_constructible_v<T>);
        static_assert(alignof(T) <= alignof(std::max_align_t));
    }
    template <class T>
    [[nodiscard]] detail::ComponentPool& TypedComponents() const {
        CheckRecordType<T>();
        const std::uint32_t slot = detail::TypeSlot<T>();
        if (slot < typedComponents.size() && typedComponents[slot] != nullptr) return *typedComponents[slot];
        return ResolveTypedComponents(typeid(T), sizeof(T), slot);
    }
    template <class T>
    [[nodiscard]] detail::BufferPool& TypedBuffers() const {
        CheckRecordType<T>();
        const std::uint32_t slot = detail::TypeSlot<T>();
        if (slot < typedBuffers.size() && typedBuffers[slot] != nullptr) return *typedBuffers[slot];
        return ResolveTypedBuffers(typeid(T), sizeof(T), slot);
    }

    [[gnu::cold]] detail::ComponentPool& ResolveTypedComponents(std::type_index type, std::size_t size,
                                                                std::uint32_t slot) const;
    detail::BufferPool& ResolveTypedBuffers(std::type_index type, std::size_t size, std::uint32_t slot) const;
    // The pool of a type, made on first use.
    detail::ComponentPool& ComponentsOf(const TypeInfo& type) const {
        const std::size_t rank = type.registryIndex;
        if (rank < componentPools.size() && componentPools[rank] && &componentPools[rank]->type == &type) {
            return *componentPools[rank];
        }
        return MakeComponentPool(type);
    }
    detail::BufferPool& BuffersOf(const TypeInfo& type) const {
        const std::size_t rank = type.registryIndex;
        if (rank < bufferPools.size() && bufferPools[rank] && &bufferPools[rank]->type == &type)
            return *bufferPools[rank];
        return MakeBufferPool(type);
    }
    detail::ComponentPool& MakeComponentPool(const TypeInfo& type) const;
    detail::BufferPool& MakeBufferPool(const TypeInfo& type) const;
    [[nodiscard]] int RankOf(const TypeInfo& type) const;

    // Attaches (when absent) and sets the value, which may lie in the pool's own values; nullptr
    // attaches a default value and leaves an existing one. True when newly attached.
    bool AttachComponent(Entity entity, detail::ComponentPool& pool, const void* value);
    bool DetachComponent(Entity entity, detail::ComponentPool& pool);
    std::vector<std::byte>& AttachBuffer(Entity entity, detail::BufferPool& pool);
    bool DetachBuffer(Entity entity, detail::BufferPool& pool);
    // Called before a pool gets a member or a hole: walks over it go on in place, touched.
    void BeforeMembersTouch(const detail::ComponentPool& pool) const {
        if (innermostWalk != nullptr) TouchWalks(pool);
    }
    // Called before a pool's members move: walks over it stop walking it in place.
    void BeforeMembersMove(const detail::ComponentPool& pool) const {
        if (innermostWalk != nullptr) CopyWalksAhead(pool);
    }
    // Leaves a hole where the member was, and squeezes the holes out once they outnumber the
    // members.
    void RemoveMember(detail::ComponentPool& pool, Entity entity);
    // The pool with its members in creation order, for whoever reads them in that order; putting
    // them in order moves them, so walks in place over the pool first copy what they have left.
    detail::ComponentPool& InOrder(detail::ComponentPool& pool) const {
        if (!pool.members.IsInOrder()) PutInOrder(pool);
        return pool;
    }
    const detail::BufferPool& InOrder(detail::BufferPool& pool) const {
        if (!pool.members.IsInOrder()) pool.PutInOrder();
        return pool;
    }
    void PutInOrder(detail::ComponentPool& pool) const;
    void TouchWalks(const detail::ComponentPool& pool) const;
    void CopyWalksAhead(const detail::ComponentPool& pool) const;
    [[nodiscard]] std::size_t NextOf(const MemberWalk& walk) const;
    void CheckAlive(Entity entity, const char* operation) const {
        if (!Exists(entity)) ThrowNotAlive(entity, operation);
    }
    [[nodiscard]] std::vector<Entity> Snapshot(const detail::SparseSet& members) const;
    void CompactCreationOrder() const;

    [[noreturn]] static void ThrowNotAlive(Entity entity, const char* operation);
    [[noreturn]] static void ThrowNoComponent(Entity entity, const TypeInfo& type);
    [[noreturn]] static void ThrowNoBuffer(Entity entity, const TypeInfo& type);

    const TypeRegistry* registry;
    std::vector<EntitySlot> slots;
    std::vector<std::uint32_t> freeIndices;
    std::uint32_t nextSequence = 1;
    std::size_t liveCount = 0;
    mutable std::vector<Entity> creationOrder;   // may hold destroyed entities until compacted
    mutable std::size_t deadInCreationOrder = 0;

    // Pools are created on first use and live as long as the store, so their addresses are stable.
    // Indexed by the type's registry position (its rank).
    mutable std::vector<std::unique_ptr<detail::ComponentPool>> componentPools;
    mutable std::vector<std::unique_ptr<detail::BufferPool>> bufferPools;
    mutable std::vector<detail::ComponentPool*> componentsByRank;   // ascending rank
    mutable std::vector<detail::BufferPool*> buffersByRank;
    mutable std::vector<detail::ComponentPool*> typedComponents;    // by TypeSlot
    mutable std::vector<detail::BufferPool*> typedBuffers;

    // What walks that stopped walking in place still have to visit, by nesting depth; kept with
    // their room between walks. A deque, so that growing it moves no buffer a walk points at.
    mutable std::deque<std::vector<Entity>> walkBuffers;
    mutable MemberWalk* innermostWalk = nullptr;
    mutable WalkCursor walked;

    // Lets the tests leave a store as billions of creates and destroys would (free slots at the
    // last versions, sequences near their end) without making them.
    friend struct EntityStoreTestAccess;
};

}  // namespace Engine

#include "engine/entities/EntityBuffer.h"
