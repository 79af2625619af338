#include "ECSGame/ECS_SAVE_MIGRATION/UnversioningConverter.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <functional>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaDataUtils.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/ByteSink.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/ReadChecks.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/SchemaCodec.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/StoreFile.h"
#include "engine/core/Log.h"
#include "engine/entities/EntityTypes.h"
#include "engine/entities/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/BuildMode.h"
#include "foundation/Errors.h"

namespace HalvernTools::ECSGame::DataMigration {

using detail::EnumLayout;
using detail::FieldKind;
using detail::FieldLayout;
using detail::ByteSink;
using detail::StructLayout;
using detail::WriteUtf16Unit;

namespace {

void LogError(const std::string& message) { Engine::Log::Write(Engine::LogType::Error, message); }

using LogSink = std::function<void(const std::string&)>;

// Aligned scratch memory for one value of any saved type.
class Scratch final {
public:
    std::byte* For(std::size_t bytes) {
        const std::size_t words = bytes / sizeof(std::max_align_t) + 1;
        if (memory.size() < words) memory.resize(words);
        return reinterpret_cast<std::byte*>(memory.data());
    }

private:
    std::vector<std::max_align_t> memory;
};

template <class T>
T Load(const std::byte* at) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

template <class T>
void Store(std::byte* at, T value) {
    std::memcpy(at, &value, sizeof(T));
}

std::int64_t LoadEnum(const FieldLayout& field, const std::byte* at) {
    switch (field.enumBytes) {
        case 1: return field.enumSigned ? Load<std::int8_t>(at) : Load<std::uint8_t>(at);
        case 2: return field.enumSigned ? Load<std::int16_t>(at) : Load<std::uint16_t>(at);
        case 8: return Load<std::int64_t>(at);
        default: return field.enumSigned ? Load<std::int32_t>(at) : Load<std::uint32_t>(at);
    }
}

// The text of a field value the save format has no form for, for the error that names it.
std::string UnsupportedText(const FieldLayout& field, const std::byte* at) {
    switch (field.valueKind) {
        case Engine::ValueKind::SByte: return std::to_string(Load<std::int8_t>(at));
        case Engine::ValueKind::Int16: return std::to_string(Load<std::int16_t>(at));
        case Engine::ValueKind::UInt16: return std::to_string(Load<std::uint16_t>(at));
        case Engine::ValueKind::UInt32: return std::to_string(Load<std::uint32_t>(at));
        case Engine::ValueKind::UInt64: return std::to_string(Load<std::uint64_t>(at));
        default: return field.typeFullName;
    }
}

FieldMap FromRaw(const StructLayout& layout, const std::byte* data) {
    FieldMap map(layout.shape);
    map.Reserve(layout.fields.size());
    for (const FieldLayout& field : layout.fields) {
        const std::byte* at = data + field.offset;
        switch (field.kind) {
            case FieldKind::Primitive:
                switch (field.primitive) {
                    case PrimitiveKind::Boolean: map.Append(Load<bool>(at)); break;
                    case PrimitiveKind::Byte: map.Append(Load<std::uint8_t>(at)); break;
                    case PrimitiveKind::Char: map.Append(Load<char16_t>(at)); break;
                    case PrimitiveKind::Double: map.Append(Load<double>(at)); break;
                    case PrimitiveKind::Single: map.Append(Load<float>(at)); break;
                    case PrimitiveKind::Int32: map.Append(Load<std::int32_t>(at)); break;
                    case PrimitiveKind::Int64: map.Append(Load<std::int64_t>(at)); break;
                    case PrimitiveKind::Decimal: throw ToolkitError("Cant unversion a decimal in memory");
                }
                break;
            case FieldKind::Enum: {
                const std::int64_t number = LoadEnum(field, at);
                const std::string* name = field.enumLayout->NameOf(number);
                map.Append(name != nullptr ? *name : std::to_string(number));
                break;
            }
            case FieldKind::Struct: map.Append(FromRaw(*field.structLayout, at)); break;
            case FieldKind::Unsupported:
                throw ToolkitError("Cant unversion " + UnsupportedText(field, at) + ", type = " + field.typeFullName);
        }
    }
    return map;
}

// A saved primitive into a field of the target kind: the same kind, or a widening that keeps the
// value exactly. False when neither applies.
bool StorePrimitive(PrimitiveKind target, const UnversionedValue& value, std::byte* at) {
    const auto& held = value.storage();
    if (value.primitiveKind() == target) {
        switch (target) {
            case PrimitiveKind::Boolean: Store(at, std::get<bool>(held)); return true;
            case PrimitiveKind::Byte: Store(at, std::get<std::uint8_t>(held)); return true;
            case PrimitiveKind::Char: Store(at, std::get<char16_t>(held)); return true;
            case PrimitiveKind::Double: Store(at, std::get<double>(held)); return true;
            case PrimitiveKind::Single: Store(at, std::get<float>(held)); return true;
            case PrimitiveKind::Int32: Store(at, std::get<std::int32_t>(held)); return true;
            case PrimitiveKind::Int64: Store(at, std::get<std::int64_t>(held)); return true;
            case PrimitiveKind::Decimal: return false;
        }
    }
    if (const auto* byte = std::get_if<std::uint8_t>(&held)) {
        switch (target) {
            case PrimitiveKind::Int32: Store(at, static_cast<std::int32_t>(*byte)); return true;
            case PrimitiveKind::Int64: Store(at, static_cast<std::int64_t>(*byte)); return true;
            case PrimitiveKind::Single: Store(at, static_cast<float>(*byte)); return true;
            case PrimitiveKind::Double: Store(at, static_cast<double>(*byte)); return true;
            default: return false;
        }
    }
    if (const auto* number = std::get_if<std::int32_t>(&held)) {
        if (target == PrimitiveKind::Int64) Store(at, static_cast<std::int64_t>(*number));
        if (target == PrimitiveKind::Double) Store(at, static_cast<double>(*number));
        return target == PrimitiveKind::Int64 || target == PrimitiveKind::Double;
    }
    if (const auto* single = std::get_if<float>(&held); single != nullptr && target == PrimitiveKind::Double) {
        Store(at, static_cast<double>(*single));
        return true;
    }
    return false;
}

void StoreEnum(const FieldLayout& field, const std::string& text, std::byte* at) {
    const EnumLayout& layout = *field.enumLayout;
    std::optional<std::int64_t> number = layout.ValueOf(text);
    if (!number) {
        std::string_view digits = text;
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        std::int64_t parsed = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
            throw ToolkitError("Requested value '" + text + "' was not found in " + layout.type->fullName);
        }
        number = parsed;
    }
    const int bits = field.enumBytes * 8;
    const std::int64_t value = *number;
    const bool fits = bits >= 64 ? (field.enumSigned || value >= 0)
                      : field.enumSigned ? (value >= -(std::int64_t{1} << (bits - 1)) && value < (std::int64_t{1} << (bits - 1)))
                                         : (value >= 0 && value < (std::int64_t{1} << bits));
    if (!fits) throw ToolkitError("Value " + text + " is outside the range of " + layout.type->fullName);
    switch (field.enumBytes) {
        case 1: Store(at, static_cast<std::uint8_t>(value)); break;
        case 2: Store(at, static_cast<std::uint16_t>(value)); break;
        case 8: Store(at, value); break;
        default: Store(at, static_cast<std::uint32_t>(value)); break;
    }
}

struct PairHash {
    std::size_t operator()(const std::pair<const void*, const void*>& key) const noexcept {
        return std::hash<const void*>()(key.first) * 31u ^ std::hash<const void*>()(key.second);
    }
};

// The state of one rebuild: how each saved shape maps onto the running build's types, worked out
// the first time the shape is met.
class Rebuilder final {
public:
    Rebuilder(const WorldMetaDataUtils& registry, Engine::EntityStore& target, LogSink sink = LogError)
        : utils(registry), store(target), log(std::move(sink)) {}

    bool Run(const UnversionedWorldData& world) {
        store.DestroyAllEntities();
        bool valid = true;
        for (const UnversionedEntity& saved : world.entities) valid = Add(saved) && valid;
        return valid;
    }

    // One saved entity as a new entity of the store; false when something did not match.
    bool Add(const UnversionedEntity& saved) {
        bool valid = true;
        const Engine::Entity entity = store.CreateEntity();
        for (const FieldMap& component : saved.components) valid = AddComponent(entity, component) && valid;
        for (const SavedBuffer& buffer : saved.buffers) valid = AddBuffer(entity, buffer) && valid;
        return valid;
    }

    // A field map into a value of the layout's type at `at`, by the nested rules.
    void StoreStruct(const StructLayout& layout, const FieldMap& map, std::byte* at) {
        const std::vector<int>& order = SavedOrder(layout, map);
        for (std::size_t i = 0; i < layout.fields.size(); ++i) {
            const FieldLayout& field = layout.fields[i];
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

private:
    bool AddComponent(Engine::Entity entity, const FieldMap& component) {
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
        const std::vector<int>& order = plan.order;
        for (std::size_t i = 0; i < layout->fields.size(); ++i) {
            const FieldLayout& field = layout->fields[i];
            if (order[i] < 0 || static_cast<std::size_t>(order[i]) >= component.size()) {
                log("field " + field.name + " does not exist in component " + name);
                valid = false;
                continue;
            }
            const UnversionedValue& saved = component.ValueAt(static_cast<std::size_t>(order[i]));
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

    bool AddBuffer(Engine::Entity entity, const SavedBuffer& buffer) {
        const StructLayout* layout = BufferLayoutOf(buffer);
        if (layout == nullptr) {
            log("buffer " + buffer.fullName() + " does not exist in current version");
            return false;
        }
        const Engine::TypeInfo& type = *layout->type;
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

    // False when the saved value gives no value of the field's type.
    bool StoreValue(const FieldLayout& field, const UnversionedValue& value, std::byte* at) {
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
                log("Cant version " + value.ToString() + ", type = " + field.typeFullName);
                return false;
        }
        return false;
    }

    struct ComponentPlan {
        const StructLayout* layout = nullptr;   // none: the build has no such component type
        std::vector<int> order;                 // see SavedOrder
    };

    const ComponentPlan& ComponentPlanOf(const FieldMap& component) {
        auto [found, added] = componentPlans.try_emplace(component.shape().get());
        if (added) {
            found->second.layout = utils.ComponentLayout(component.fullName());
            if (found->second.layout != nullptr) found->second.order = SavedOrder(*found->second.layout, component);
        }
        return found->second;
    }

    const StructLayout* BufferLayoutOf(const SavedBuffer& buffer) {
        auto [found, added] = bufferLayouts.try_emplace(buffer.elementShape.get(), nullptr);
        if (added) found->second = utils.BufferLayout(buffer.fullName());
        return found->second;
    }

    // Per current field of the layout, the index of the saved value of that name (-1: none).
    const std::vector<int>& SavedOrder(const StructLayout& layout, const FieldMap& map) {
        auto [found, added] = orders.try_emplace({map.shape().get(), &layout});
        if (added) {
            const std::vector<std::string>& names = map.shape()->fieldNames;
            for (const FieldLayout& field : layout.fields) {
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

    const WorldMetaDataUtils& utils;
    Engine::EntityStore& store;
    Scratch scratch;
    LogSink log;
    std::unordered_map<const StructShape*, ComponentPlan> componentPlans;
    std::unordered_map<const StructShape*, const StructLayout*> bufferLayouts;
    std::unordered_map<std::pair<const void*, const void*>, std::vector<int>, PairHash> orders;
};

}  // namespace

// --- Section: Walking the store ---

namespace {

// Walks every entity of the store in the store's order with its saved components and buffers, in
// registry order, handing their raw values to the visitor:
//   BeginEntity(position, componentCount), Component(typeIndex, layout, value),
//   BeginBuffers(bufferCount), Buffer(typeIndex, layout, length), Element(layout, value).
// Each entity's component types are gathered type by type from the store's member lists
// (compressed rows: one count pass, one fill pass), so that no entity is asked about every type.
template <class Visitor>
std::size_t WalkStore(const Engine::EntityStore& store, const WorldMetaDataUtils& utils, Visitor& visitor) {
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
    return entities.size();
}

// Builds the value tree.
struct TreeBuilder {
    UnversionedWorldData& result;
    UnversionedEntity* entity = nullptr;

    void BeginEntity(std::size_t position, std::size_t componentCount) {
        entity = &result.entities[position];
        entity->components.reserve(componentCount);
    }
    void Component(std::size_t /*typeIndex*/, const StructLayout& layout, const std::byte* value) {
        entity->components.push_back(FromRaw(layout, value));
    }
    void BeginBuffers(std::size_t count) { entity->buffers.reserve(count); }
    void Buffer(std::size_t /*typeIndex*/, const StructLayout& layout, std::size_t length) {
        SavedBuffer& buffer = entity->buffers.emplace_back();
        buffer.elementShape = layout.shape;
        buffer.elements.reserve(length);
    }
    void Element(const StructLayout& layout, const std::byte* value) {
        entity->buffers.back().elements.push_back(FromRaw(layout, value));
    }
};

// The raw value's fields in the file's encoding, as the running build's schema describes it.
void WriteRaw(ByteSink& writer, const StructLayout& layout, const std::byte* data) {
    for (const FieldLayout& field : layout.fields) {
        const std::byte* at = data + field.offset;
        switch (field.kind) {
            case FieldKind::Primitive:
                switch (field.primitive) {
                    case PrimitiveKind::Boolean: writer.WriteBool(Load<bool>(at)); break;
                    case PrimitiveKind::Byte: writer.WriteUInt8(Load<std::uint8_t>(at)); break;
                    case PrimitiveKind::Char: WriteUtf16Unit(writer, Load<char16_t>(at)); break;
                    case PrimitiveKind::Double: writer.WriteDouble(Load<double>(at)); break;
                    case PrimitiveKind::Single: writer.WriteFloat(Load<float>(at)); break;
                    case PrimitiveKind::Int32: writer.WriteInt32(Load<std::int32_t>(at)); break;
                    case PrimitiveKind::Int64: writer.WriteInt64(Load<std::int64_t>(at)); break;
                    case PrimitiveKind::Decimal: throw ToolkitError("Cant unversion a decimal in memory");
                }
                break;
            case FieldKind::Enum: {
                const std::int64_t number = LoadEnum(field, at);
                const std::string* name = field.enumLayout->NameOf(number);
                writer.WriteString(name != nullptr ? *name : std::to_string(number));
                break;
            }
            case FieldKind::Struct: WriteRaw(writer, *field.structLayout, at); break;
            case FieldKind::Unsupported:
                throw ToolkitError("Cant unversion " + UnsupportedText(field, at) + ", type = " + field.typeFullName);
        }
    }
}

// Writes entity records straight from the store.
struct RecordWriter {
    ByteSink& writer;

    void BeginEntity(std::size_t /*position*/, std::size_t componentCount) {
        writer.WriteInt32(static_cast<std::int32_t>(componentCount));
    }
    void Component(std::size_t typeIndex, const StructLayout& layout, const std::byte* value) {
        writer.WriteInt32(static_cast<std::int32_t>(typeIndex));
        WriteRaw(writer, layout, value);
    }
    void BeginBuffers(std::size_t count) { writer.WriteInt32(static_cast<std::int32_t>(count)); }
    void Buffer(std::size_t typeIndex, const StructLayout& /*layout*/, std::size_t length) {
        writer.WriteInt32(static_cast<std::int32_t>(typeIndex));
        WriteCount(length);
    }
    void WriteCount(std::size_t count) {
        if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw std::length_error("save: a buffer of more than 2147483647 elements has no binary form");
        }
        writer.WriteInt32(static_cast<std::int32_t>(count));
    }
    void Element(const StructLayout& layout, const std::byte* value) { WriteRaw(writer, layout, value); }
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
    WalkStore(store, utils, builder);
    return result;
}

std::vector<std::uint8_t> detail::WriteStoreFile(const Engine::EntityStore& store, const WorldMetaDataUtils& utils,
                                                 std::int32_t dataVersion) {
    const WorldMetaData meta = WorldMetaData::CreateCurrent(utils, dataVersion);
    Engine::BinaryWriter head;
    meta.WriteVersion(head);
    meta.Write(head);
    SerializationUtils::detail::WriteCount(store.EntityCount(), head);
    ByteSink writer(head.TakeBytes());
    // Room for the usual records at once: two counts per entity, an index and a few values per component.
    writer.Reserve(store.EntityCount() * 64);
    RecordWriter records{writer};
    WalkStore(store, utils, records);
    return writer.TakeBytes();
}

UnversionedValue UnversioningConverter::FromVersionedToUnversioned(const Engine::BoxedValue& versionedValue) {
    const Engine::TypeInfo& type = versionedValue.type();
    const std::shared_ptr<const WorldMetaDataUtils> utils = WorldMetaDataUtils::Current();
    const StructLayout* layout = utils->LayoutOf(type);
    if (layout == nullptr) throw ToolkitError("Cant unversion " + type.shortName + ", type = " + type.fullName);
    return FromRaw(*layout, static_cast<const std::byte*>(versionedValue.data()));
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
    Rebuilder rebuilder(utils, store);
    return rebuilder.Run(unversionedWorld);
}

std::optional<bool> detail::LoadStoreFile(std::span<const std::uint8_t> bytes, Engine::EntityStore& store,
                                          const WorldMetaDataUtils& utils) {
    Engine::BinaryReader reader(bytes);
    // As if the whole file were read first and converted after: the conversion's errors wait until
    // every record has read, and an error that ends the conversion lets the reading go on, so a
    // file that does not read fails as that, with nothing else logged.
    std::vector<std::string> errors;
    std::exception_ptr fatal;
    bool valid = true;
    try {
        const std::int32_t version = WorldMetaData::ReadVersion(reader);
        if (version == -1) return std::nullopt;
        WorldMetaData meta;
        meta.version = version;
        meta.Read(reader);
        SchemaCodec codec(meta);
        const std::int32_t count = ReadCount(reader, SchemaCodec::minEntityBytes, "entities");
        Rebuilder rebuilder(utils, store, [&errors](const std::string& line) { errors.push_back(line); });
        UnversionedEntity entity;   // refilled record after record
        store.DestroyAllEntities();
        for (std::int32_t i = 0; i < count; ++i) {
            codec.ReadEntity(reader, entity);
            if (fatal) continue;
            try {
                valid = rebuilder.Add(entity) && valid;
            } catch (const ToolkitError&) {
                fatal = std::current_exception();
            }
        }
    } catch (const Engine::BinaryReadError&) {
        store.DestroyAllEntities();
        throw;
    }
    for (const std::string& line : errors) LogError(line);
    if (fatal) std::rethrow_exception(fatal);
    return valid;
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
        LogError("Cant version " + unversionedValue.ToString() + ", type = " + typeFullName);
        return std::nullopt;
    }
    Engine::BoxedValue result(*layout->type);
    Engine::EntityStore unused(utils->registry());
    Rebuilder rebuilder(*utils, unused);
    rebuilder.StoreStruct(*layout, unversionedValue.As<FieldMap>(), static_cast<std::byte*>(result.data()));
    return result;
}

}  // namespace HalvernTools::ECSGame::DataMigration
