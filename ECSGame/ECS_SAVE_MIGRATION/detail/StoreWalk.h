#pragma once

// Walks the entity store's saved data, for the save's two forms (the value tree and the file's
// bytes straight from the store). Not API.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaDataUtils.h"
#include "engine/entities/EntityStore.h"

namespace HalvernTools::ECSGame::DataMigration::detail {

// The saved types' holders, read a whole type at a time. Each column lists its holders in creation
// order, as the store lists its entities, so one cursor per type walks along with the entities and
// no entity is asked about every type. Nothing is copied: the columns view the store, which
// nothing changes while they live.
struct SavedColumns {
    template <class Column>
    struct Cursor {
        std::uint32_t type;   // index into the layouts of its kind
        Column column;
        std::size_t next = 0;

        [[nodiscard]] bool Holds(std::uint32_t entityIndex) const noexcept {
            return next < column.entityIndices.size() && column.entityIndices[next] == entityIndex;
        }
    };

    SavedColumns(const Engine::EntityStore& store, const WorldMetaDataUtils& utils) {
        // A type the store cannot hold has no holders; asking would only fail.
        const auto& componentLayouts = utils.componentLayouts();
        for (std::size_t t = 0; t < componentLayouts.size(); ++t) {
            if (!componentLayouts[t]->storable) continue;
            auto column = store.GetComponentColumn(*componentLayouts[t]->type);
            if (!column.entityIndices.empty()) components.push_back({static_cast<std::uint32_t>(t), column});
        }
        const auto& bufferLayouts = utils.bufferLayouts();
        for (std::size_t t = 0; t < bufferLayouts.size(); ++t) {
            if (!bufferLayouts[t]->storable) continue;
            auto column = store.GetBufferColumn(*bufferLayouts[t]->type);
            if (!column.entityIndices.empty()) buffers.push_back({static_cast<std::uint32_t>(t), column});
        }
    }

    std::vector<Cursor<Engine::EntityStore::ComponentColumn>> components;
    std::vector<Cursor<Engine::EntityStore::BufferColumn>> buffers;
};

// Walks every entity of the store in the store's order with its saved components and buffers, in
// registry order, handing their raw values to the visitor:
//   BeginEntity(position, componentCount), Component(typeIndex, layout, value),
//   BeginBuffers(bufferCount), Buffer(typeIndex, layout, length), Element(layout, value).
template <class Visitor>
void WalkStore(const Engine::EntityStore& store, const WorldMetaDataUtils& utils, SavedColumns& columns,
               Visitor& visitor) {
    const auto& componentLayouts = utils.componentLayouts();
    const auto& bufferLayouts = utils.bufferLayouts();
    std::size_t position = 0;
    for (const Engine::Entity entity : store.Entities()) {
        std::size_t count = 0;
        for (const auto& cursor : columns.components) count += cursor.Holds(entity.index) ? 1U : 0U;
        visitor.BeginEntity(position++, count);
        for (auto& cursor : columns.components) {
            if (!cursor.Holds(entity.index)) continue;
            visitor.Component(cursor.type, *componentLayouts[cursor.type],
                              cursor.column.values + cursor.next++ * cursor.column.stride);
        }
        count = 0;
        for (const auto& cursor : columns.buffers) count += cursor.Holds(entity.index) ? 1U : 0U;
        visitor.BeginBuffers(count);
        for (auto& cursor : columns.buffers) {
            if (!cursor.Holds(entity.index)) continue;
            const StructLayout& layout = *bufferLayouts[cursor.type];
            const std::vector<std::byte>& elements = cursor.column.elements[cursor.next++];
            const std::size_t stride = cursor.column.stride;
            visitor.Buffer(cursor.type, layout, elements.size() / stride);
            for (std::size_t at = 0; at + stride <= elements.size(); at += stride)
                visitor.Element(layout, elements.data() + at);
        }
    }
}

}  // namespace HalvernTools::ECSGame::DataMigration::detail
