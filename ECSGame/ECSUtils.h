#pragma once

// The entity helpers: the only way controllers, views and game components read and change the
// entity store of the active world (components, per-entity buffers, queries, single-entity
// lookups, creation, copies, access by run-time type, text kept in a buffer). Failures of the store
// (a missing component or buffer, a dead entity) reach the caller as Engine::EngineError; the
// single-entity lookups fail with ToolkitError "GetSingleEntity<{0}>() failed, its {1} entities
// actually". Callbacks get values by reference only for the length of the call. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "ECSGame/StringChar.h"
#include "engine/entities/BoxedValue.h"
#include "engine/entities/EntityStore.h"
#include "foundation/Errors.h"

namespace HalvernTools::ECSGame::ECSUtils {

using Engine::Entity;
using Engine::EntityBuffer;

// The number of text units the store is expected to keep with an entity; longer texts are fine.
constexpr int MaxStringChars = 100;

// The store of the active world.
[[nodiscard]] Engine::EntityStore& manager();

namespace detail {
[[noreturn]] void ThrowSingleEntity(const std::type_info& type, std::size_t count);
}  // namespace detail

// --- Components ---
template <class T>
[[nodiscard]] T GetComponentData(Entity entity) {
    return manager().GetComponent<T>(entity);
}
template <class T>
void SetComponentData(Entity entity, const T& data) {
    manager().SetComponent(entity, data);
}
// Attaches T (the entity must be alive), then sets it to data.
template <class T>
void AddComponent(Entity entity, const T& data) {
    manager().AddComponent(entity, data);
}
// Whether the entity has a T component or a T buffer.
template <class T>
[[nodiscard]] bool HasComponent(Entity entity) {
    Engine::EntityStore& store = manager();
    return store.HasComponent<T>(entity) || store.HasBuffer<T>(entity);
}
template <class T>
void RemoveComponent(Entity entity) {
    manager().RemoveComponent<T>(entity);
}
template <class T>
bool TryRemoveComponent(Entity entity) {
    return manager().RemoveComponent<T>(entity);
}
// True and the value when present; false and the zero value of T (in `data`) when absent.
template <class T>
bool TryGetComponent(Entity entity, T& data) {
    if (manager().TryGetComponent(entity, data)) return true;
    data = T{};
    return false;
}
template <class T>
bool TryGet(Entity entity, T& data) {
    return TryGetComponent(entity, data);
}
// Reads the entity's T, passes it by reference to change(T&), writes the result back.
template <class T, class F>
void ModifyComponent(Entity entity, F&& change) {
    Engine::EntityStore& store = manager();
    T value = store.GetComponent<T>(entity);
    std::invoke(change, value);
    store.SetComponent(entity, value);
}
// With a T: adds it when absent, else replaces the value. With a change(T&): modifies the present
// value, or applies it to the zero value of T and adds the result.
template <class T, class V>
void AddOrModifyComponent(Entity entity, V&& dataOrChange) {
    if constexpr (std::is_invocable_v<V&, T&>) {
        if (manager().HasComponent<T>(entity)) {
            ModifyComponent<T>(entity, dataOrChange);
        } else {
            T value{};
            std::invoke(dataOrChange, value);
            AddComponent(entity, value);
        }
    } else {
        const T& data = dataOrChange;
        if (!manager().HasComponent<T>(entity)) {
            AddComponent(entity, data);
        } else {
            ModifyComponent<T>(entity, [&data](T& value) { value = data; });
        }
    }
}

// --- Buffers ---
template <class T>
EntityBuffer<T> AddBuffer(Entity entity) {
    return manager().AddBuffer<T>(entity);
}
template <class T>
[[nodiscard]] EntityBuffer<T> GetBuffer(Entity entity) {
    return manager().GetBuffer<T>(entity);
}
// Reads element ind, passes it by reference to modify(T&), writes it back.
template <class T, class F>
void ModifyItem(EntityBuffer<T>& buffer, int ind, F&& modify) {
    T item = buffer.Get(static_cast<std::size_t>(ind));
    std::invoke(modify, item);
    buffer.Set(static_cast<std::size_t>(ind), item);
}
template <class T, class P>
[[nodiscard]] int Count(const EntityBuffer<T>& buffer, P&& predicate) {
    int count = 0;
    for (const T& item : buffer.ToVector()) {
        if (std::invoke(predicate, item)) ++count;
    }
    return count;
}

// --- Queries ---
// Calls action(entity) for every entity that had T when the walk began, in the store's order; the
// action may add and remove components and entities.
template <class T, class F>
void ForEachEntityWith(F&& action) {
    manager().ForEachEntityWith<T>(std::forward<F>(action));
}
// Clears items, appends every entity having T, returns items.
template <class T>
std::vector<Entity>& GetAllEntitiesWith(std::vector<Entity>& items) {
    items = manager().GetEntitiesWith<T>();
    return items;
}
template <class T>
[[nodiscard]] std::vector<Entity> GetAllEntitiesWith() {
    return manager().GetEntitiesWith<T>();
}
// The first entity having T whose value satisfies condition(const T&); the null entity when none does.
template <class T, class C>
[[nodiscard]] Entity GetEntityWith(C&& condition) {
    Engine::EntityStore& store = manager();
    for (Entity entity : store.GetEntitiesWith<T>()) {
        if (std::invoke(condition, store.GetComponent<T>(entity))) return entity;
    }
    return Entity::Null();
}
// The one entity having T; the null entity when there is none and canBeNull. None without
// canBeNull, or more than one, fails with the single-entity message.
template <class T>
[[nodiscard]] Entity GetSingleEntity(bool canBeNull) {
    const std::vector<Entity> found = manager().GetEntitiesWith<T>();
    if (found.size() == 1) return found.front();
    if (found.empty() && canBeNull) return Entity::Null();
    detail::ThrowSingleEntity(typeid(T), found.size());
}
template <class T>
[[nodiscard]] T GetSingleComponentData(bool canBeNull) {
    const Entity entity = GetSingleEntity<T>(canBeNull);
    if (entity.IsNull()) return T{};
    return GetComponentData<T>(entity);
}

// --- Entities ---
Entity CreateEntity();
template <class T1>
Entity CreateEntity(const T1& data1) {
    const Entity entity = CreateEntity();
    AddComponent(entity, data1);
    return entity;
}
template <class T1, class T2>
Entity CreateEntity(const T1& data1, const T2& data2) {
    const Entity entity = CreateEntity(data1);
    AddComponent(entity, data2);
    return entity;
}
template <class T1, class T2, class T3>
Entity CreateEntity(const T1& data1, const T2& data2, const T3& data3) {
    const Entity entity = CreateEntity(data1, data2);
    AddComponent(entity, data3);
    return entity;
}
// Destroys the entity with all its components and buffers.
void RemoveEntity(Entity entity);
[[nodiscard]] bool Exists(Entity entity);
// A new entity with a copy of every component of source; the null entity for the null entity.
// A source with buffers is refused (ToolkitError).
Entity Clone(Entity source);
// The entity has a timed process that is not finished.
[[nodiscard]] bool IsInProcess(Entity entity);

// --- By run-time type (component values travel as BoxedValue) ---
[[nodiscard]] bool HasComponent(Entity entity, const Engine::TypeInfo& componentType);
[[nodiscard]] Engine::BoxedValue GetComponentData(Entity entity, const Engine::TypeInfo& componentType);
// data must hold a value of componentType (ToolkitError otherwise).
void SetComponentData(Entity entity, const Engine::TypeInfo& componentType, const Engine::BoxedValue& data);
void AddComponentData(Entity entity, const Engine::TypeInfo& componentType, const Engine::BoxedValue& data);
// The value and true when present; an empty box and false otherwise.
bool TryGetComponent(Entity entity, const Engine::TypeInfo& componentType, Engine::BoxedValue& data);

// --- Text in a StringChar buffer (UTF-8 outside, one UTF-16 unit per element inside) ---
void AddString(Entity entity, std::string_view text);
// Clears the entity's StringChar buffer (it must have one) and appends the text's units.
void ChangeString(Entity entity, std::string_view text);
void SetString(Entity entity, std::string_view text);
[[nodiscard]] bool HasString(Entity entity);
[[nodiscard]] std::string GetString(Entity entity);

}  // namespace HalvernTools::ECSGame::ECSUtils
