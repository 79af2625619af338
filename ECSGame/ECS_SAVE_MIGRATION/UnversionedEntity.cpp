/*
 * Looks up a saved entity's components and buffers by type name and passes its binary form to a
 * SchemaCodec built on the given schema. Lookups scan the lists from the front. The Find methods
 * need the exact full name, while the Has methods accept any ending of it.
 */
#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedEntity.h"

#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaData.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/SchemaCodec.h"

namespace HalvernTools::ECSGame::DataMigration {
namespace {

// The size test must come first: for a longer ending the unsigned subtraction would wrap and
// substr would throw. An empty ending matches every text.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

const FieldMap* UnversionedEntity::FindComponent(std::string_view fullName) const {
    for (const FieldMap& component : components) {
        if (component.fullName() == fullName) return &component;
    }
    return nullptr;
}

// The pointer refers into the vector, so adding or removing components can invalidate it.
FieldMap* UnversionedEntity::FindComponent(std::string_view fullName) {
    for (FieldMap& component : components) {
        if (component.fullName() == fullName) return &component;
    }
    return nullptr;
}

const SavedBuffer* UnversionedEntity::FindBuffer(std::string_view fullName) const {
    for (const SavedBuffer& buffer : buffers) {
        if (buffer.fullName() == fullName) return &buffer;
    }
    return nullptr;
}

// The ending need not start at a dot: "Health" matches "Game.Health" and "Game.MaxHealth" alike.
bool UnversionedEntity::HasComponent(std::string_view componentName) const {
    for (const FieldMap& component : components) {
        if (EndsWith(component.fullName(), componentName)) return true;
    }
    return false;
}

bool UnversionedEntity::HasBuffer(std::string_view bufferName) const {
    for (const SavedBuffer& buffer : buffers) {
        if (EndsWith(buffer.fullName(), bufferName)) return true;
    }
    return false;
}

void UnversionedEntity::Write(Engine::BinaryWriter& writer, const WorldMetaData& meta) const {
    detail::SchemaCodec codec(meta);
    codec.WriteEntity(writer, *this);
}

void UnversionedEntity::Read(Engine::BinaryReader& reader, const WorldMetaData& meta) {
    // Both lists are emptied first, so a reused object carries nothing over from its earlier
    // entity.
    components.clear();
    buffers.clear();
    detail::SchemaCodec codec(meta);
    codec.ReadEntity(reader, *this);
}

}  // namespace HalvernTools::ECSGame::DataMigration
