/*
 * Turns name-keyed saved entities into entities of the store. Add passes each saved component and
 * buffer on to be matched by name with a layout of the running build, assembled in scratch memory
 * over the layout's defaults, and handed to the store as raw bytes. A component's own mismatches
 * are logged and give false, while one inside a nested structure or a buffer element throws
 * ToolkitError and ends Run. Layouts and field orders are cached under the address of the saved
 * shape, so a shape must stay alive as long as the Rebuilder is used.
 */
#include "ECSGame/ECS_SAVE_MIGRATION/detail/Rebuilder.h"

#include <cstring>

#include "engine/base/Log.h"
#include "foundation/Errors.h"

namespace HalvernTools::ECSGame::DataMigration::detail {

void LogError(const std::string& message) { Engine::Log::Write(Engine::LogType::Error, message); }

bool Rebuilder::Run(const UnversionedWorldData& world) {
    store.DestroyAllEntities();
    bool valid = true;
    // Add stands left of the &&, so it runs even after an earlier entity has failed; the loops in
    // Add do the same.
    for (const UnversionedEntity& saved : world.entities) valid = Add(saved) && valid;
    return valid;
}

bool Rebuilder::Add(const UnversionedEntity& saved) {
    // The entity is made even when nothing of it matches; every mismatch is reported, one by one.
    bool valid = true;
    const Engine::Entity entity = store.CreateEntity();
    for (const FieldMap& component : saved.components) valid = AddComponent(entity, component) && valid;
    for (const SavedBuffer& buffer : saved.buffers) valid = AddBuffer(entity, buffer) && valid;
    return valid;
}

// Goes by the running type's fields, so a saved field that the type lacks is dropped without a
// word.
void Rebuilder::StoreStruct(const StructLayout& layout, const FieldMap& map, std::byte* at) {
    const std::vector<int>& order = SavedOrder(layout, map);
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        const FieldLayout& field = layout.fields[i];
        // The order belongs to the shape, while a map can hold fewer values than its shape has
        // names, so the index is checked against this map as well as for -1.
        if (order[i] < 0 || static_cast<std::size_t>(order[i]) >= map.size()) {
            throw ToolkitError("field " + field.name + " does not exist in " + map.fullName());
        }
        const UnversionedValue& value = map.ValueAt(static_cast<std::size_t>(order[i]));
        if (!StoreValue(field, value, at + field.offset)) {
            throw ToolkitError("value " + value.ToString() + " of field " + field.name + " of " + map.fullName() +
                               " cant be converted to versioned");
        }
    }
}

bool Rebuilder::AddComponent(Engine::Entity entity, const FieldMap& component) {
    const ComponentPlan& plan = ComponentPlanOf(component);
    const StructLayout* layout = plan.layout;
    const std::string& name = component.fullName();
    if (layout == nullptr) {
        log("componentType " + name + " does not exist in current version");
        return false;
    }
    if (layout->fields.size() != component.size()) {
        log("componentType " + name + " fileds count changed (" + std::to_string(layout->fields.size()) +
            " in curr version, " + std::to_string(component.size()) + " in save)");
        return false;
    }
    bool valid = true;
    std::byte* value = scratch.For(layout->type->size);
    std::memcpy(value, layout->defaults.data(), layout->defaults.size());
    for (std::size_t i = 0; i < layout->fields.size(); ++i) {
        const FieldLayout& field = layout->fields[i];
        const int savedAt = plan.order[i];
        if (savedAt < 0 || static_cast<std::size_t>(savedAt) >= component.size()) {
            log("field " + field.name + " does not exist in component " + name);
            valid = false;
            continue;
        }
        const UnversionedValue& saved = component.ValueAt(static_cast<std::size_t>(savedAt));
        // A mismatch inside a nested structure throws through here and past AddComponentRaw, so
        // that component is not added even with defaults.
        if (!StoreValue(field, saved, value + field.offset)) {
            log("value " + saved.ToString() + " of field " + field.name + " of component " + name +
                " cant be converted to versioned");
            valid = false;
        }
    }
    // Added also when some fields failed: they keep their defaults.
    store.AddComponentRaw(entity, *layout->type, value);
    return valid;
}

bool Rebuilder::AddBuffer(Engine::Entity entity, const SavedBuffer& buffer) {
    const StructLayout* layout = BufferLayoutOf(buffer);
    if (layout == nullptr) {
        log("buffer " + buffer.fullName() + " does not exist in current version");
        return false;
    }
    const Engine::TypeInfo& type = *layout->type;
    // Added and sized before the first element is converted: if element 2 of 5 throws, the buffer
    // stays on the entity with length 5 and only elements 0 and 1 set.
    store.AddBuffer(entity, type);
    store.ResizeBuffer(entity, type, buffer.elements.size());
    std::byte* value = scratch.For(type.size);
    for (std::size_t i = 0; i < buffer.elements.size(); ++i) {
        std::memcpy(value, layout->defaults.data(), layout->defaults.size());
        StoreStruct(*layout, buffer.elements[i], value);
        store.SetBufferElementRaw(entity, type, i, value);
    }
    return true;
}

bool Rebuilder::StoreValue(const FieldLayout& field, const UnversionedValue& value, std::byte* at) {
    switch (field.kind) {
        case FieldKind::Primitive: return value.IsPrimitive() && StorePrimitive(field.primitive, value, at);
        case FieldKind::Enum:
            if (!value.IsEnumText()) return false;
            StoreEnum(field, value.As<std::string>(), at);
            return true;
        case FieldKind::Struct:
            if (!value.IsFieldMap()) return false;
            StoreStruct(*field.structLayout, value.As<FieldMap>(), at);
            return true;
        case FieldKind::Unsupported:
            // Logged here with the type's name; the caller then adds its own report of the failed
            // field.
            log("Cant version " + value.ToString() + ", type = " + field.typeFullName);
            return false;
    }
    return false;
}

const Rebuilder::ComponentPlan& Rebuilder::ComponentPlanOf(const FieldMap& component) {
    const StructShape* shape = component.shape().get();
    for (const auto& [known, index] : planOfShape) {
        if (known == shape) return componentPlans[index];
    }
    // A deque keeps its elements in place when it grows, so plans returned earlier stay valid. A
    // missing type is stored too, as a plan without a layout.
    ComponentPlan& plan = componentPlans.emplace_back();
    plan.layout = utils.ComponentLayout(component.fullName());
    if (plan.layout != nullptr) plan.order = SavedOrder(*plan.layout, component);
    planOfShape.emplace_back(shape, componentPlans.size() - 1);
    return plan;
}

const StructLayout* Rebuilder::BufferLayoutOf(const SavedBuffer& buffer) {
    auto [found, added] = bufferLayouts.try_emplace(buffer.elementShape.get(), nullptr);
    // `added` decides, not the pointer, so a type the build lacks is looked up once per shape.
    if (added) found->second = utils.BufferLayout(buffer.fullName());
    return found->second;
}

const std::vector<int>& Rebuilder::SavedOrder(const StructLayout& layout, const FieldMap& map) {
    // StoreStruct holds the returned reference while nested structures add entries; an
    // unordered_map leaves its elements where they are when it grows.
    auto [found, added] = orders.try_emplace({map.shape().get(), &layout});
    if (added) {
        const std::vector<std::string>& names = map.shape()->fieldNames;
        for (const FieldLayout& field : layout.fields) {
            // For saved names x, y, hp and running fields hp, x, mana the order becomes 2, 0, -1.
            int at = -1;
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (names[i] == field.name) {
                    at = static_cast<int>(i);
                    break;
                }
            }
            found->second.push_back(at);
        }
    }
    return found->second;
}

}  // namespace HalvernTools::ECSGame::DataMigration::detail
