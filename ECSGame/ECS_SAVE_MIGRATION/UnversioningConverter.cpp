/*
 * Converts between live entity storage and the name-keyed value tree, for whole worlds and for
 * single values. For a snapshot the schema is made first, then WalkStore drives a TreeBuilder that
 * fills one entry per entity. The way back hands the tree to a Rebuilder, which works on the
 * target store. The single-value conversions look their types up in WorldMetaDataUtils::Current()
 * and reuse the same FromRaw and Rebuilder.
 */
#include "ECSGame/ECS_SAVE_MIGRATION/UnversioningConverter.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaDataUtils.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/RawValues.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/Rebuilder.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/StoreWalk.h"
#include "engine/entities/World.h"
#include "foundation/BuildMode.h"
#include "foundation/Errors.h"

namespace HalvernTools::ECSGame::DataMigration {

using detail::StructLayout;

namespace {

// Builds the value tree.
struct TreeBuilder {
    // The entity list must have its full size before the walk starts: BeginEntity indexes into it
    // and keeps a pointer that a growing vector would leave dangling.
    UnversionedWorldData& result;
    // The entity being filled. It is null until the first BeginEntity, and the other callbacks use
    // it unchecked, so BeginEntity has to come first.
    UnversionedEntity* entity = nullptr;

    void BeginEntity(std::size_t position, std::size_t componentCount) {
        entity = &result.entities[position];
        entity->components.reserve(componentCount);
    }
    void Component(std::size_t /*typeIndex*/, const StructLayout& layout, const std::byte* value) {
        // FromRaw reads the bytes through the layout, so value must point at a component of the
        // type that layout describes.
        entity->components.push_back(detail::FromRaw(layout, value));
    }
    void BeginBuffers(std::size_t count) { entity->buffers.reserve(count); }
    // Opens a buffer for the Element calls that follow. The element shape is stored once on the
    // buffer, so a buffer of length 0 carries it too.
    void Buffer(std::size_t /*typeIndex*/, const StructLayout& layout, std::size_t length) {
        SavedBuffer& buffer = entity->buffers.emplace_back();
        buffer.elementShape = layout.shape;
        buffer.elements.reserve(length);
    }
    void Element(const StructLayout& layout, const std::byte* value) {
        // An element goes to the buffer opened last, so all elements of one buffer must arrive
        // before the next Buffer call, and none before the first.
        entity->buffers.back().elements.push_back(detail::FromRaw(layout, value));
    }
};

}  // namespace

// --- Section: Snapshot ---

UnversionedWorldData UnversioningConverter::VersionedToUnversioned() {
    return VersionedToUnversioned(Engine::World::Active().store());
}

UnversionedWorldData UnversioningConverter::VersionedToUnversioned(const Engine::EntityStore& store) {
    return VersionedToUnversioned(store, *WorldMetaDataUtils::For(store.types()), DataVersion::versionInd());
}

// The other two overloads end here. The utilities have to match the type registry of this store,
// which those overloads ensure by asking For(store.types()).
UnversionedWorldData UnversioningConverter::VersionedToUnversioned(const Engine::EntityStore& store,
                                                                   const WorldMetaDataUtils& utils,
                                                                   std::int32_t dataVersion) {
    UnversionedWorldData result;
    result.meta = WorldMetaData::CreateCurrent(utils, dataVersion);
    // One entry for each entity, made before the walk. The builder's pointer stays valid this way,
    // and an entity with nothing to save still keeps its place as an empty entry.
    result.entities.resize(store.EntityCount());
    TreeBuilder builder{result};
    detail::SavedColumns columns(store, utils);
    detail::WalkStore(store, utils, columns, builder);
    return result;
}

UnversionedValue UnversioningConverter::FromVersionedToUnversioned(const VersionedValue& versionedValue) {
    return std::visit(
        [](const auto& held) -> UnversionedValue {
            using Held = std::decay_t<decltype(held)>;
            // An enumeration value is saved by name, so its meaning survives a renumbering between
            // builds. The type is checked first because the name lookup reads through it.
            if constexpr (std::is_same_v<Held, EnumNumber>) {
                if (held.type == nullptr || held.type->kind != Engine::TypeKind::Enum) {
                    throw ToolkitError("Cant unversion " + std::to_string(held.number) + ", type = " +
                                       (held.type != nullptr ? held.type->fullName : std::string("none")));
                }
                const Engine::EnumValue* named = held.type->FindEnumValue(held.number);
                // A number without a name becomes its decimal text: where only 0 and 1 are named,
                // 7 is saved as "7", and the way back reads that as the number again.
                return named != nullptr ? named->name : std::to_string(held.number);
            } else if constexpr (std::is_same_v<Held, Engine::BoxedValue>) {
                const Engine::TypeInfo& type = held.type();
                // Held in a local because the layout pointer below comes from these utilities and
                // is used until FromRaw has returned.
                const std::shared_ptr<const WorldMetaDataUtils> utils = WorldMetaDataUtils::Current();
                const StructLayout* layout = utils->LayoutOf(type);
                if (layout == nullptr) {
                    throw ToolkitError("Cant unversion " + type.shortName + ", type = " + type.fullName);
                }
                return detail::FromRaw(*layout, static_cast<const std::byte*>(held.data()));
            } else {
                // Only the eight primitives get here, and the saved form holds them under the same
                // C++ types.
                return held;
            }
        },
        versionedValue.storage());
}

// Finds the registered description of the C++ type and then takes the EnumNumber path, so naming
// and the check of the type's kind happen in one place.
UnversionedValue UnversioningConverter::EnumToUnversioned(std::type_index enumType, std::int64_t number) {
    const Engine::TypeInfo* type = WorldMetaDataUtils::Current()->registry().Find(enumType);
    if (type == nullptr) {
        throw ToolkitError("Cant unversion " + std::to_string(number) + ", type = " + enumType.name() +
                           " (not registered)");
    }
    return FromVersionedToUnversioned(EnumNumber{type, number});
}

// --- Section: Rebuild ---

bool UnversioningConverter::UnversionedToVersioned(const UnversionedWorldData& unversionedWorld) {
    return UnversionedToVersioned(unversionedWorld, Engine::World::Active().store());
}

bool UnversioningConverter::UnversionedToVersioned(const UnversionedWorldData& unversionedWorld,
                                                   Engine::EntityStore& store) {
    return UnversionedToVersioned(unversionedWorld, store, *WorldMetaDataUtils::For(store.types()));
}

bool UnversioningConverter::UnversionedToVersioned(const UnversionedWorldData& unversionedWorld,
                                                   Engine::EntityStore& store, const WorldMetaDataUtils& utils) {
    detail::Rebuilder rebuilder(utils, store);
    return rebuilder.Run(unversionedWorld);
}

// Tries the type name as a primitive tag, then as an enumeration, then as a structure. The first
// match decides: a value that does not fit it gives none, without trying the next. Exceptions from
// EnumNumberOf and StoreStruct pass through to the caller.
std::optional<VersionedValue> UnversioningConverter::UnversionedToVersioned(const UnversionedValue& unversionedValue,
                                                                            const std::string& typeFullName,
                                                                            const WorldMetaData& /*meta*/) {
    const std::shared_ptr<const WorldMetaDataUtils> utils = WorldMetaDataUtils::Current();
    const auto cantVersion = [&]() -> std::optional<VersionedValue> {
        detail::LogError("Cant version " + unversionedValue.ToString() + ", type = " + typeFullName);
        return std::nullopt;
    };

    if (const std::optional<PrimitiveKind> kind = WorldMetaDataUtils::GetPrimitiveType(typeFullName)) {
        // A saved Int32 5 asked for as an Int64 gives 5 in the wider type, while a saved Double
        // 5.0 asked for as an Int32 gives no value and is logged.
        const std::optional<UnversionedValue> converted = detail::ConvertPrimitive(*kind, unversionedValue);
        if (!converted) return cantVersion();
        return std::visit(
            [](const auto& held) -> std::optional<VersionedValue> {
                using Held = std::decay_t<decltype(held)>;
                // std::visit instantiates the lambda for the text and field map alternatives as
                // well, so they need a branch that compiles.
                if constexpr (std::is_same_v<Held, std::string> || std::is_same_v<Held, Boxed<FieldMap>>) {
                    return std::nullopt;   // a conversion to a primitive gives a primitive
                } else {
                    return VersionedValue(held);
                }
            },
            converted->storage());
    }
    for (const Engine::TypeInfo* type : utils->enumTypes()) {
        if (type->fullName != typeFullName) continue;
        const detail::EnumLayout* layout = utils->EnumLayoutOf(*type);
        // Only text is accepted for an enumeration: a saved Int32 7 is refused, while the text "7"
        // is taken as the number 7. The test must come before As<std::string>, which relies on it.
        if (layout == nullptr || !unversionedValue.IsEnumText()) return cantVersion();
        return VersionedValue(EnumNumber{type, detail::EnumNumberOf(*layout, unversionedValue.As<std::string>())});
    }
    const StructLayout* layout = nullptr;
    for (const Engine::TypeInfo* type : utils->allStructTypes()) {
        if (type->fullName == typeFullName) {
            layout = utils->LayoutOf(*type);
            break;
        }
    }
    // The null test comes first because the last one reads through layout, which is still null
    // when no structure has that name.
    if (layout == nullptr || !unversionedValue.IsFieldMap() || !layout->storable) return cantVersion();
    Engine::BoxedValue result(*layout->type);
    // The Rebuilder cannot be made without a store. It gets an empty local one over the same
    // registry instead of the active world's, so converting one value puts no live entities in its
    // hands.
    Engine::EntityStore unused(utils->registry());
    detail::Rebuilder rebuilder(*utils, unused);
    // Fills the box in place, field by field, so the box must already exist with the layout's own
    // type.
    rebuilder.StoreStruct(*layout, unversionedValue.As<FieldMap>(), static_cast<std::byte*>(result.data()));
    return VersionedValue(std::move(result));
}

}  // namespace HalvernTools::ECSGame::DataMigration
