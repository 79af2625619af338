#include "ECSGame/ECS_SAVE_MIGRATION/UnversioningConverter.h"

#include <memory>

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
    UnversionedWorldData& result;
    UnversionedEntity* entity = nullptr;

    void BeginEntity(std::size_t position, std::size_t componentCount) {
        entity = &result.entities[position];
        entity->components.reserve(componentCount);
    }
    void Component(std::size_t /*typeIndex*/, const StructLayout& layout, const std::byte* value) {
        entity->components.push_back(detail::FromRaw(layout, value));
    }
    void BeginBuffers(std::size_t count) { entity->buffers.reserve(count); }
    void Buffer(std::size_t /*typeIndex*/, const StructLayout& layout, std::size_t length) {
        SavedBuffer& buffer = entity->buffers.emplace_back();
        buffer.elementShape = layout.shape;
        buffer.elements.reserve(length);
    }
    void Element(const StructLayout& layout, const std::byte* value) {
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

UnversionedWorldData UnversioningConverter::VersionedToUnversioned(const Engine::EntityStore& store,
                                                                   const WorldMetaDataUtils& utils,
                                                                   std::int32_t dataVersion) {
    UnversionedWorldData result;
    result.meta = WorldMetaData::CreateCurrent(utils, dataVersion);
    result.entities.resize(store.EntityCount());
    TreeBuilder builder{result};
    detail::WalkStore(store, utils, builder);
    return result;
}

UnversionedValue UnversioningConverter::FromVersionedToUnversioned(const Engine::BoxedValue& versionedValue) {
    const Engine::TypeInfo& type = versionedValue.type();
    const std::shared_ptr<const WorldMetaDataUtils> utils = WorldMetaDataUtils::Current();
    const StructLayout* layout = utils->LayoutOf(type);
    if (layout == nullptr) throw ToolkitError("Cant unversion " + type.shortName + ", type = " + type.fullName);
    return detail::FromRaw(*layout, static_cast<const std::byte*>(versionedValue.data()));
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

std::optional<Engine::BoxedValue> UnversioningConverter::UnversionedToVersioned(const UnversionedValue& unversionedValue,
                                                                              const std::string& typeFullName,
                                                                              const WorldMetaData& /*meta*/) {
    const std::shared_ptr<const WorldMetaDataUtils> utils = WorldMetaDataUtils::Current();
    const StructLayout* layout = nullptr;
    for (const Engine::TypeInfo* type : utils->allStructTypes()) {
        if (type->fullName == typeFullName) {
            layout = utils->LayoutOf(*type);
            break;
        }
    }
    if (layout == nullptr || !unversionedValue.IsFieldMap() || !layout->storable) {
        detail::LogError("Cant version " + unversionedValue.ToString() + ", type = " + typeFullName);
        return std::nullopt;
    }
    Engine::BoxedValue result(*layout->type);
    Engine::EntityStore unused(utils->registry());
    detail::Rebuilder rebuilder(*utils, unused);
    rebuilder.StoreStruct(*layout, unversionedValue.As<FieldMap>(), static_cast<std::byte*>(result.data()));
    return result;
}

}  // namespace HalvernTools::ECSGame::DataMigration
