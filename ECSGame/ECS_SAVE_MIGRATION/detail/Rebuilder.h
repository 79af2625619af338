#pragma once

// Rebuilds saved entities in the entity store by matching saved type and field names against the
// running build (the rules are UnversioningConverter's). Each saved shape is matched once, the
// first time it is met. Not API.

#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ECSGame/ECS_SAVE_MIGRATION/UnversionedWorldData.h"
#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaDataUtils.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/RawValues.h"
#include "engine/entities/EntityStore.h"

namespace HalvernTools::ECSGame::DataMigration::detail {

// Where the rebuild's mismatches go, one line each; by default the engine log, as errors.
using LogSink = std::function<void(const std::string&)>;
void LogError(const std::string& message);

// The state of one rebuild: how each saved shape maps onto the running build's types, worked out
// the first time the shape is met.
class Rebuilder final {
public:
    Rebuilder(const WorldMetaDataUtils& registry, Engine::EntityStore& target, LogSink sink = LogError)
        : utils(registry), store(target), log(std::move(sink)) {}

    // Empties the store, then adds every saved entity; true when everything matched.
    bool Run(const UnversionedWorldData& world);
    // One saved entity as a new entity of the store; false when something did not match.
    bool Add(const UnversionedEntity& saved);
    // A field map into a value of the layout's type at `at`, by the nested rules: a missing field
    // or one without a value of its type throws ToolkitError.
    void StoreStruct(const StructLayout& layout, const FieldMap& map, std::byte* at);
    // One saved component or buffer onto an entity of the store; false when it did not match.
    bool AddComponent(Engine::Entity entity, const FieldMap& component);
    bool AddBuffer(Engine::Entity entity, const SavedBuffer& buffer);

private:
    struct PairHash {
        std::size_t operator()(const std::pair<const void*, const void*>& key) const noexcept {
            return std::hash<const void*>()(key.first) * 31u ^ std::hash<const void*>()(key.second);
        }
    };
    struct ComponentPlan {
        const StructLayout* layout = nullptr;   // none: the build has no such component type
        std::vector<int> order;                 // see SavedOrder
    };

    // False when the saved value gives no value of the field's type.
    bool StoreValue(const FieldLayout& field, const UnversionedValue& value, std::byte* at);
    const ComponentPlan& ComponentPlanOf(const FieldMap& component);
    const StructLayout* BufferLayoutOf(const SavedBuffer& buffer);
    // Per current field of the layout, the index of the saved value of that name (-1: none).
    const std::vector<int>& SavedOrder(const StructLayout& layout, const FieldMap& map);

    const WorldMetaDataUtils& utils;
    Engine::EntityStore& store;
    LogSink log;
    Scratch scratch;
    // Few shapes, met over and over: a plain search of their pointers beats hashing them.
    std::vector<std::pair<const StructShape*, std::size_t>> planOfShape;
    std::deque<ComponentPlan> componentPlans;
    std::unordered_map<const StructShape*, const StructLayout*> bufferLayouts;
    std::unordered_map<std::pair<const void*, const void*>, std::vector<int>, PairHash> orders;
};

}  // namespace HalvernTools::ECSGame::DataMigration::detail
