#pragma once

// Walks the entity store's saved data, for the save's two forms (the value tree and the file's
// bytes straight from the store). Not API.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaDataUtils.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/RawValues.h"
#include "engine/entities/EntityStore.h"

namespace HalvernTools::ECSGame::DataMigration::detail {

// Walks every entity of the store in the store's order with its saved components and buffers, in
// registry order, handing their raw values to the visitor:
//   BeginEntity(position, componentCount), Component(typeIndex, layout, value),
//   BeginBuffers(bufferCount), Buffer(typeIndex, layout, length), Element(layout, value).
// Each entity's component types are gathered type by type from the store's member lists
// (compressed rows: one count pass, one fill pass), so that no entity is asked about every type.
template <class Visitor>
void WalkStore(const Engine::EntityStore& store, const WorldMetaDataUtils& utils, Visitor& visitor) {
    const std::vector<Engine::Entity> entities = store.GetAllEntities();

    // Each type's holders are in creation order, as the entities are: one cursor per type that has
    // holders walks its list along, so no entity is asked about every type.
    struct Holders {
        std::uint32_t type;
        std::vector<std::pair<Engine::Entity, const void*>> values;   // in the store; nothing changes it here
        std::size_t next = 0;
    };
    const auto& layouts = utils.componentLayouts();
    std::vector<Holders> held;
    for (std::size_t t = 0; t < layouts.size(); ++t) {
        // A type the store cannot hold has no holders; asking would only fail.
        if (!layouts[t]->storable) continue;
        auto values = store.GetComponentValues(*layouts[t]->type);
        if (!values.empty()) held.push_back({static_cast<std::uint32_t>(t), std::move(values)});
    }

    const auto& bufferLayouts = utils.bufferLayouts();
    std::vector<std::pair<std::size_t, const Engine::TypeInfo*>> buffers;
    Scratch scratch;
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const Engine::Entity entity = entities[i];
        std::size_t count = 0;
        for (const Holders& holders : held) {
            count += holders.next < holders.values.size() && holders.values[holders.next].first == entity ? 1 : 0;
        }
        visitor.BeginEntity(i, count);
        for (Holders& holders : held) {
            if (holders.next >= holders.values.size() || holders.values[holders.next].first != entity) continue;
            visitor.Component(holders.type, *layouts[holders.type],
                              static_cast<const std::byte*>(holders.values[holders.next++].second));
        }
        buffers.clear();
        for (const Engine::TypeInfo* type : store.GetBufferTypes(entity)) {
            for (std::size_t b = 0; b < bufferLayouts.size(); ++b) {
                if (bufferLayouts[b]->type == type) buffers.emplace_back(b, type);
            }
        }
        visitor.BeginBuffers(buffers.size());
        for (const auto& [b, type] : buffers) {
            const StructLayout& layout = *bufferLayouts[b];
            const std::size_t length = store.GetBufferLength(entity, *type);
            visitor.Buffer(b, layout, length);
            std::byte* value = scratch.For(type->size);
            for (std::size_t k = 0; k < length; ++k) {
                store.GetBufferElementRaw(entity, *type, k, value);
                visitor.Element(layout, value);
            }
        }
    }
}


}  // namespace HalvernTools::ECSGame::DataMigration::detail
