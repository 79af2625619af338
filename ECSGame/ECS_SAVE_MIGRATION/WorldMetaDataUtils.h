#pragma once

// The save format's view of the running build: the eight primitive types with their type tags,
// writers and readers, and the saved types of the four kinds taken from the type registry:
//   - componentTypes: the registered entity component types, in registration order;
//   - bufferItemTypes: the registered buffer element types, in registration order;
//   - serializedStructs: the other registered structures that are the declared type of a field of
//     a type already found, found in passes (each pass walks the remaining candidates from last
//     to first) until a pass finds none;
//   - enumTypes: the registered enumerations that are the declared type of such a field.
// Built once per run for the run's registry (For), and immutable after that.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedValue.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/StoreLayout.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/reflect/Fwd.h"
#include "engine/reflect/TypeInfo.h"

namespace HalvernTools::ECSGame::DataMigration {

class WorldMetaDataUtils final {
public:
    explicit WorldMetaDataUtils(const Engine::TypeRegistry& registry);
    WorldMetaDataUtils(const WorldMetaDataUtils&) = delete;
    WorldMetaDataUtils& operator=(const WorldMetaDataUtils&) = delete;

    // The saved types of that registry: built once for the running app's registry and kept for the
    // run; built afresh for any other registry (tests, tools). The registry must outlive the result.
    [[nodiscard]] static std::shared_ptr<const WorldMetaDataUtils> For(const Engine::TypeRegistry& registry);
    // For the registry of the active world.
    [[nodiscard]] static std::shared_ptr<const WorldMetaDataUtils> Current();

    // --- Primitives ---
    // Boolean, Byte, Char, Decimal, Double, Single, Int32, Int64.
    [[nodiscard]] static const std::array<PrimitiveKind, primitiveKindCount>& allowedPrimitiveTypes() noexcept;
    // "System.Boolean" ... "System.Int64".
    [[nodiscard]] static std::string_view TypeTag(PrimitiveKind kind) noexcept;
    [[nodiscard]] static bool PrimitiveTypeIsAllowed(std::string_view typeFullName) noexcept;
    [[nodiscard]] static std::optional<PrimitiveKind> GetPrimitiveType(std::string_view typeFullName) noexcept;
    // Writes a primitive by its own kind; ArgumentError for an enumeration text or a field map, and
    // for a Char that is a lone surrogate (it has no UTF-8 form).
    static void WritePrimitive(Engine::BinaryWriter& writer, const UnversionedValue& value);
    // Reads a primitive of the kind its tag names; ArgumentError for a tag outside the eight.
    // Bytes that are not a value of the kind (a Char that is not one UTF-16 unit in UTF-8, a
    // Decimal with invalid flags) throw Engine::MalformedDataError.
    [[nodiscard]] static UnversionedValue ReadPrimitive(Engine::BinaryReader& reader, std::string_view fullTypeName);
    [[nodiscard]] static UnversionedValue ReadPrimitive(Engine::BinaryReader& reader, PrimitiveKind kind);
    // The same into a value in place.
    static void ReadPrimitive(Engine::BinaryReader& reader, PrimitiveKind kind, UnversionedValue& into);

    // --- Saved types ---
    [[nodiscard]] const std::vector<const Engine::TypeInfo*>& componentTypes() const noexcept { return components; }
    [[nodiscard]] const std::vector<const Engine::TypeInfo*>& bufferItemTypes() const noexcept { return buffers; }
    [[nodiscard]] const std::vector<const Engine::TypeInfo*>& serializedStructs() const noexcept { return structs; }
    [[nodiscard]] const std::vector<const Engine::TypeInfo*>& enumTypes() const noexcept { return enums; }
    // Component types, then buffer element types, then serialisable structures in found order.
    [[nodiscard]] const std::vector<const Engine::TypeInfo*>& allStructTypes() const noexcept { return allStructs; }
    // Every field of the type, in declaration order.
    [[nodiscard]] static const std::vector<Engine::FieldInfo>& GetFieldsToSerialize(const Engine::TypeInfo& type);
    // The name a schema gives a field's declared type: a primitive's type tag, an enumeration's or
    // structure's full name, or the name of a type the format does not support ("System.UInt32"):
    // the toolkit's full name of the type without type arguments (ReflectionUtils::ValueTypeName).
    [[nodiscard]] static std::string FieldTypeFullName(const Engine::ValueType& type);

    // --- Validity check of what may be saved (developer tooling) ---
    // Each problem adds one line to sb when it is given; every type is checked.
    [[nodiscard]] bool IsCurrentMetaValid(std::string* sb = nullptr) const;
    [[nodiscard]] bool TypeAllowed(const Engine::ValueType& type, std::string* sb = nullptr) const;
    [[nodiscard]] bool TypeAllowed(const Engine::TypeInfo& type, std::string* sb = nullptr) const;
    [[nodiscard]] bool SerializedStructDataTypeAllowed(const Engine::TypeInfo& type, std::string* sb = nullptr) const;

    // --- Layouts, for the conversion ---
    // nullptr when the type is not a saved structure of this build.
    [[nodiscard]] const detail::StructLayout* LayoutOf(const Engine::TypeInfo& type) const;
    // nullptr when the type is not one of enumTypes.
    [[nodiscard]] const detail::EnumLayout* EnumLayoutOf(const Engine::TypeInfo& type) const;
    [[nodiscard]] const detail::StructLayout* ComponentLayout(std::string_view fullName) const;
    [[nodiscard]] const detail::StructLayout* BufferLayout(std::string_view fullName) const;
    // In componentTypes and bufferItemTypes order.
    [[nodiscard]] const std::vector<const detail::StructLayout*>& componentLayouts() const noexcept {
        return componentLayoutList;
    }
    [[nodiscard]] const std::vector<const detail::StructLayout*>& bufferLayouts() const noexcept {
        return bufferLayoutList;
    }
    [[nodiscard]] const Engine::TypeRegistry& registry() const noexcept { return *types; }

private:
    void FindSavedTypes();
    const detail::StructLayout& BuildLayout(const Engine::TypeInfo& type, int depth);
    const detail::EnumLayout& BuildEnumLayout(const Engine::TypeInfo& type);
    [[nodiscard]] bool InAllStructs(const Engine::TypeInfo& type) const;

    const Engine::TypeRegistry* types;
    std::vector<const Engine::TypeInfo*> components;
    std::vector<const Engine::TypeInfo*> buffers;
    std::vector<const Engine::TypeInfo*> structs;
    std::vector<const Engine::TypeInfo*> enums;
    std::vector<const Engine::TypeInfo*> allStructs;

    std::deque<detail::StructLayout> layouts;   // stable addresses: layouts point at each other
    std::deque<detail::EnumLayout> enumLayouts;
    std::unordered_map<const Engine::TypeInfo*, const detail::StructLayout*> layoutByType;
    std::unordered_map<const Engine::TypeInfo*, const detail::EnumLayout*> enumLayoutByType;
    std::unordered_map<std::string_view, const detail::StructLayout*> componentByName;
    std::unordered_map<std::string_view, const detail::StructLayout*> bufferByName;
    std::vector<const detail::StructLayout*> componentLayoutList;
    std::vector<const detail::StructLayout*> bufferLayoutList;
};

}  // namespace HalvernTools::ECSGame::DataMigration
