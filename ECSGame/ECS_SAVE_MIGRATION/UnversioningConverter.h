#pragma once

// Turns the whole entity store into its name-keyed form and back. Saving takes a snapshot of every
// entity with the running build's schema; loading matches saved type and field names against the
// running build, so fields may be reordered and enumeration values renumbered between builds.
//
// A load fails in two ways:
//   - flagged: a saved component or buffer type the build lacks, a component whose field count
//     changed, a missing field, a field value of another kind. Each is logged as an error, one
//     line per problem, the rebuild goes on, and UnversionedToVersioned returns false;
//   - fatal: an enumeration value name the build's enumeration lacks, a nested structure or buffer
//     element field without a saved value. It throws ToolkitError and the rebuild stops there.
// Either way the store holds what was rebuilt so far; the caller clears it for a new game.
//
// A saved primitive whose field's type changed to a wider one loads widened when no value can
// change (Byte to Int32, Int64, Single or Double; Int32 to Int64 or Double; Single to Double);
// any other change of kind gives no value. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedValue.h"
#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedWorldData.h"
#include "ECSGame/ECS_SAVE_MIGRATION/VersionedValue.h"
#include "engine/entities/BoxedValue.h"
#include "engine/entities/EntityStore.h"

namespace HalvernTools::ECSGame::DataMigration {

class WorldMetaDataUtils;

class UnversioningConverter final {
public:
    // A snapshot of the whole store (the active world's by default), in the store's entity order,
    // with the running build's schema (version DataVersion.versionInd). Components and buffers of
    // types outside the saved registry are left out; an entity without any is an empty entity.
    // ToolkitError "Cant unversion {value}, type = {type}" for a held field of an unsupported type.
    [[nodiscard]] static UnversionedWorldData VersionedToUnversioned();
    [[nodiscard]] static UnversionedWorldData VersionedToUnversioned(const Engine::EntityStore& store);
    [[nodiscard]] static UnversionedWorldData VersionedToUnversioned(const Engine::EntityStore& store,
                                                                     const WorldMetaDataUtils& utils,
                                                                     std::int32_t dataVersion);

    // Destroys every entity of the store and rebuilds the saved ones in file order, each as a new
    // entity. True when every saved type and field matched (see the header comment).
    static bool UnversionedToVersioned(const UnversionedWorldData& unversionedWorld);
    static bool UnversionedToVersioned(const UnversionedWorldData& unversionedWorld, Engine::EntityStore& store);
    static bool UnversionedToVersioned(const UnversionedWorldData& unversionedWorld, Engine::EntityStore& store,
                                       const WorldMetaDataUtils& utils);

    // One value of the running build (the active world's registry) in its saved form: a primitive
    // as itself, an enumeration value as its name (its number in decimal text when it has none), a
    // saved structure as a field map. ToolkitError "Cant unversion {value}, type = {type}" for a
    // structure type that is not saved or a type that is no enumeration.
    [[nodiscard]] static UnversionedValue FromVersionedToUnversioned(const VersionedValue& versionedValue);
    // The same for a C++ enumeration value; its type must be registered (ToolkitError otherwise).
    template <class E>
        requires std::is_enum_v<E>
    [[nodiscard]] static UnversionedValue FromVersionedToUnversioned(E versionedValue) {
        return EnumToUnversioned(typeid(E), static_cast<std::int64_t>(versionedValue));
    }
    // A saved value back as a value of the running build's type of that full name:
    //   - a primitive type tag ("System.Int32"): a saved primitive of that kind unchanged, or widened
    //     as the load widens it;
    //   - a saved enumeration: the saved text parsed as a value name (a decimal number text is the
    //     number); a name the enumeration lacks is fatal (ToolkitError), as in a load;
    //   - a saved structure: a field map by the nested rules (extra saved fields are dropped, a
    //     missing one is fatal).
    // Any other type name, or a saved value of another kind, logs "Cant version {value}, type =
    // {type}" and gives none. `meta` is carried, not consulted.
    [[nodiscard]] static std::optional<VersionedValue> UnversionedToVersioned(const UnversionedValue& unversionedValue,
                                                                              const std::string& typeFullName,
                                                                              const WorldMetaData& meta);

    // The value-tree text form (ToTreeText).
    [[nodiscard]] static std::string ToString(const UnversionedValue& unversioned, int indent) {
        return ToTreeText(unversioned, indent);
    }

private:
    [[nodiscard]] static UnversionedValue EnumToUnversioned(std::type_index enumType, std::int64_t number);
};

}  // namespace HalvernTools::ECSGame::DataMigration
