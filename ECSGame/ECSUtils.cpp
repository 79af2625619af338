/*
 * Carries out the entity helpers that need no template, each fetching the active world's store
 * anew instead of keeping a reference. Run-time-type writes first check that the box matches the
 * named type. Text goes through a StringChar buffer: SetString picks between adding and changing,
 * and both end in ChangeString.
 */
#include "ECSGame/ECSUtils.h"

#include <string>

#include "ECSGame/DurableProcess.h"
#include "engine/entities/World.h"
#include "engine/io/Utf16.h"
#include "foundation/ReflectionNames.h"

namespace HalvernTools::ECSGame::ECSUtils {
namespace {

// Types are compared by address, so an equal name is not enough. HasValue comes first, so type()
// is asked only of a filled box.
void CheckBoxType(const Engine::TypeInfo& componentType, const Engine::BoxedValue& data) {
    if (!data.HasValue() || &data.type() != &componentType) {
        throw ToolkitError("ECSUtils: the value given is not a " + componentType.fullName);
    }
}

}  // namespace

Engine::EntityStore& manager() { return Engine::World::Active().store(); }

void detail::ThrowSingleEntity(const std::type_info& type, std::size_t count) {
    throw ToolkitError("GetSingleEntity<" + ReflectionUtils::ShortNameOf(type) + ">() failed, its " +
                       std::to_string(count) + " entities actually");
}

// --- Entities ---

Entity CreateEntity() { return manager().CreateEntity(); }

void RemoveEntity(Entity entity) { manager().DestroyEntity(entity); }

bool Exists(Entity entity) { return manager().Exists(entity); }

Entity Clone(Entity source) {
    if (source.IsNull()) return Entity::Null();
    Engine::EntityStore& store = manager();
    if (!store.Exists(source))
        throw Engine::EngineError("ECSUtils: Clone of " + Engine::ToString(source) + ", which does not exist");
    if (!store.GetBufferTypes(source).empty()) {
        throw ToolkitError("ECSUtils: Clone of " + Engine::ToString(source) + ", which carries buffers");
    }
    // Created only after all the checks, so a refused source leaves no half-made entity behind.
    // The loop copies components alone, which is why buffers are refused above.
    const Entity copy = store.CreateEntity();
    for (const Engine::TypeInfo* type : store.GetComponentTypes(source)) {
        store.AddComponentValue(copy, store.GetComponentValue(source, *type));
    }
    return copy;
}

// Elapsed 3 of 5 gives true and 5 of 5 false; no process gives false. A paused, unfinished process
// still counts.
bool IsInProcess(Entity entity) {
    DurableProcess process;
    return manager().TryGetComponent(entity, process) && process.elapsed < process.duration;
}

// --- By run-time type ---

bool HasComponent(Entity entity, const Engine::TypeInfo& componentType) {
    Engine::EntityStore& store = manager();
    return store.HasComponent(entity, componentType) || store.HasBuffer(entity, componentType);
}

Engine::BoxedValue GetComponentData(Entity entity, const Engine::TypeInfo& componentType) {
    return manager().GetComponentValue(entity, componentType);
}

void SetComponentData(Entity entity, const Engine::TypeInfo& componentType, const Engine::BoxedValue& data) {
    CheckBoxType(componentType, data);
    manager().SetComponentValue(entity, data);
}

void AddComponentData(Entity entity, const Engine::TypeInfo& componentType, const Engine::BoxedValue& data) {
    CheckBoxType(componentType, data);
    manager().AddComponentValue(entity, data);
}

bool TryGetComponent(Entity entity, const Engine::TypeInfo& componentType, Engine::BoxedValue& data) {
    Engine::EntityStore& store = manager();
    // Looks at components only: for a buffer type HasComponent above can say true while this
    // returns false.
    if (!store.HasComponent(entity, componentType)) {
        data = Engine::BoxedValue();
        return false;
    }
    data = store.GetComponentValue(entity, componentType);
    return true;
}

// --- Text ---

void AddString(Entity entity, std::string_view text) {
    // ChangeString needs an existing buffer, so it is attached first.
    AddBuffer<StringChar>(entity);
    ChangeString(entity, text);
}

void ChangeString(Entity entity, std::string_view text) {
    EntityBuffer<StringChar> buffer = GetBuffer<StringChar>(entity);
    // One element per UTF-16 unit, not per character: U+1F600 is stored as two, 0xD83D and 0xDE00.
    const std::u16string units = Engine::Utf16::FromUtf8(text);
    buffer.Clear();
    buffer.Reserve(units.size());
    for (char16_t unit : units) buffer.Add(StringChar{static_cast<std::int32_t>(unit)});
}

void SetString(Entity entity, std::string_view text) {
    if (HasString(entity)) {
        ChangeString(entity, text);
    } else {
        AddString(entity, text);
    }
}

bool HasString(Entity entity) { return manager().HasBuffer<StringChar>(entity); }

// Reverses ChangeString. A stored 0x10041 is cut to 0x0041 and reads back as A.
std::string GetString(Entity entity) {
    const std::vector<StringChar> items = GetBuffer<StringChar>(entity).ToVector();
    std::u16string units;
    units.reserve(items.size());
    // A unit is 16 bits; anything stored above that keeps its low 16 bits.
    for (const StringChar& item : items)
        units.push_back(static_cast<char16_t>(static_cast<std::uint32_t>(item.charInt) & 0xFFFFu));
    return Engine::Utf16::ToUtf8(units);
}

}  // namespace HalvernTools::ECSGame::ECSUtils
