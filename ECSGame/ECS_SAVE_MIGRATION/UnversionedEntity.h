#pragma once

// One saved entity by names: its components and buffers keyed by the full names of their types,
// with every structure value a field map. `components` is an ordered map whose key is each field
// map's full name; `buffers` likewise keyed by the element type's full name. Keys are unique.

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedValue.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"

namespace HalvernTools::ECSGame::DataMigration {

class WorldMetaData;

// The saved elements of one buffer; an empty buffer is an empty list.
struct SavedBuffer {
    ShapePtr elementShape;           // names the element type; every element's map has it
    std::vector<FieldMap> elements;  // element order

    [[nodiscard]] const std::string& fullName() const noexcept { return elementShape->fullName; }
};

class UnversionedEntity final {
public:
    std::vector<FieldMap> components;
    std::vector<SavedBuffer> buffers;

    // The component or buffer of exactly that full name; nullptr when there is none.
    [[nodiscard]] const FieldMap* FindComponent(std::string_view fullName) const;
    [[nodiscard]] FieldMap* FindComponent(std::string_view fullName);
    [[nodiscard]] const SavedBuffer* FindBuffer(std::string_view fullName) const;

    // Whether some key ends with the text, so that a plain class name matches its full name.
    [[nodiscard]] bool HasComponent(std::string_view componentName) const;
    [[nodiscard]] bool HasBuffer(std::string_view bufferName) const;

    // When the entity has a component of exactly that full name with that field, hands the stored
    // value to action as a T& (the change stays) and returns true; otherwise changes nothing and
    // returns false. InvalidCastError when the stored value is not a T.
    template <class T, class F>
        requires std::invocable<F&, T&>
    bool Change(std::string_view componentFullName, std::string_view fieldName, F&& action) {
        FieldMap* component = FindComponent(componentFullName);
        if (component == nullptr) return false;
        UnversionedValue* value = component->Find(fieldName);
        if (value == nullptr) return false;
        action(value->As<T>());
        return true;
    }

    // The entity record against a schema: int32 component count, (int32 index into the schema's
    // components, the value) per component in the schema's order, then int32 buffer count and
    // (int32 index, int32 element count, the elements) per buffer. Write throws ToolkitError for
    // a component or buffer the schema lacks or a value that does not fit its description; Read
    // throws Engine::BinaryReadError for a record that is not valid against the schema.
    void Write(Engine::BinaryWriter& writer, const WorldMetaData& meta) const;
    void Read(Engine::BinaryReader& reader, const WorldMetaData& meta);
};

}  // namespace HalvernTools::ECSGame::DataMigration
