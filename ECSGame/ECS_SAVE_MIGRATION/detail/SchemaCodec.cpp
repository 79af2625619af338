/*
 * Turns the type descriptions of a save file into the means to read and write entity records. The
 * constructor lays all descriptions end to end in `structs`, ResolveFields gives each field a
 * kind, and CheckNesting refuses descriptions that contain themselves or nest too deep, which
 * bounds the recursion of ReadStruct and WriteStruct. A description with an unusable field is only
 * marked invalid, and fails when a value of it is read or written. Bad file content throws
 * Engine::MalformedDataError, while an entity that does not fit the schema on writing throws
 * ToolkitError.
 */
#include "ECSGame/ECS_SAVE_MIGRATION/detail/SchemaCodec.h"

#include <algorithm>
#include <string_view>

#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaDataUtils.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/RawValues.h"
#include "ECSGame/ECS_SAVE_MIGRATION/detail/ReadChecks.h"
#include "foundation/Errors.h"

namespace HalvernTools::ECSGame::DataMigration::detail {
namespace {

[[noreturn]] void ThrowFormat(const std::string& what) { throw Engine::MalformedDataError("save file: " + what); }

// Names to the first of their positions, made once and searched by halves: one allocation for a
// whole schema's names, where a hash map would make one per name.
class FirstOfName final {
public:
    // Holds only a view, so the string must outlive this object. The entries stay unsorted until
    // Seal, and Find needs them sealed.
    void Add(std::string_view name, int position) { entries.emplace_back(name, position); }
    void Seal() {
        // The stable sort keeps equal names in the order they were added, and unique keeps the
        // first of each run: A 0, B 1, A 2 becomes A 0, B 1.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        entries.erase(std::unique(entries.begin(), entries.end(),
                                  [](const auto& a, const auto& b) { return a.first == b.first; }),
                      entries.end());
    }
    // The first position added under that name; -1 for none.
    [[nodiscard]] int Find(std::string_view name) const {
        const auto found = std::lower_bound(entries.begin(), entries.end(), name,
                                            [](const auto& entry, std::string_view key) { return entry.first < key; });
        return found != entries.end() && found->first == name ? found->second : -1;
    }

private:
    std::vector<std::pair<std::string_view, int>> entries;
};

}  // namespace

// --- Section: Building the codec ---

SchemaCodec::SchemaCodec(const WorldMetaData& meta) : schema(meta) {
    componentCount = static_cast<int>(meta.components.size());
    bufferCount = static_cast<int>(meta.buffers.size());
    structs.reserve(meta.components.size() + meta.buffers.size() + meta.serializedStructs.size());
    // The order of the lists is the numbering of `structs`: with 3 components and 2 buffers,
    // buffer 1 is entry 4 and the serialisable structures start at 5.
    for (const auto* list : {&meta.components, &meta.buffers, &meta.serializedStructs}) {
        // Within one list, descriptions that share a full name are one key of an entity: the
        // position of the first of them.
        FirstOfName firstOfName;
        for (int i = 0; i < static_cast<int>(list->size()); ++i) {
            firstOfName.Add((*list)[static_cast<std::size_t>(i)].fullName, i);
        }
        firstOfName.Seal();
        for (const SerializedStructMetaData& description : *list) {
            StructCodec& codec = structs.emplace_back();
            // Points into the caller's metadata, which must outlive the codec and keep its lists
            // unchanged.
            codec.meta = &description;
            codec.canonical = firstOfName.Find(description.fullName);
            // One shape serves every map read by this description, so its address can stand for
            // the description in caches.
            auto shape = std::make_shared<StructShape>();
            shape->fullName = description.fullName;
            shape->fieldNames.reserve(description.fields.size());
            for (const auto& field : description.fields) shape->fieldNames.push_back(field.second);
            codec.shape = std::move(shape);
        }
    }
    seenIn.assign(static_cast<std::size_t>(componentCount) + static_cast<std::size_t>(bufferCount), 0);
    // CheckNesting follows the structIndex values that ResolveFields sets, so the order matters.
    ResolveFields();
    CheckNesting();
}

void SchemaCodec::ResolveFields() {
    // A field's type name names, in this order: a description among the components, the buffer
    // elements or the serialisable structures (the first of that name), an enumeration, a primitive.
    FirstOfName structByName;
    for (int i = 0; i < static_cast<int>(structs.size()); ++i) {
        structByName.Add(structs[static_cast<std::size_t>(i)].meta->fullName, i);
    }
    structByName.Seal();
    FirstOfName enumNames;
    // Only the presence of a name counts, so each gets position 0 and a result from 0 up means
    // found.
    for (const EnumMetaData& description : schema.enums) enumNames.Add(description.fullName, 0);
    enumNames.Seal();

    for (StructCodec& codec : structs) {
        const auto& fields = codec.meta->fields;
        codec.fields.reserve(fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const auto& [typeName, fieldName] = fields[i];
            // Added even when the type resolves to nothing, since WriteStruct uses one index for
            // codec.fields and the description's fields.
            FieldCodec& field = codec.fields.emplace_back();
            // Structures have few fields: a plain search beats a set here.
            const bool repeated =
                std::any_of(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(i),
                            [&fieldName](const auto& earlier) { return earlier.second == fieldName; });
            // Values are matched by field name, which a second field of that name would make
            // ambiguous. Only the first problem of a description is kept.
            if (repeated && codec.invalid.empty()) {
                codec.invalid = "field " + fieldName + " appears twice in " + codec.meta->fullName;
            }
            // The order of the tests is the precedence: a description named like a primitive type
            // hides the primitive.
            if (const int found = structByName.Find(typeName); found >= 0) {
                field.kind = FieldCodec::Kind::Struct;
                field.structIndex = found;
            } else if (enumNames.Find(typeName) >= 0) {
                field.kind = FieldCodec::Kind::Enum;
            } else if (const auto primitive = WorldMetaDataUtils::GetPrimitiveType(typeName)) {
                field.kind = FieldCodec::Kind::Primitive;
                field.primitive = *primitive;
            } else if (codec.invalid.empty()) {
                codec.invalid = "field " + fieldName + " of " + codec.meta->fullName + " has the type " + typeName +
                                ", which is no description of the file and none of the primitive types";
            }
        }
    }
}

void SchemaCodec::CheckNesting() {
    // Depth-first over the nested descriptions: a description reached again while it is being
    // walked nests in itself. Iterative, so a hostile chain cannot exhaust the stack here.
    enum : std::uint8_t { unvisited, walking, done };
    std::vector<std::uint8_t> state(structs.size(), unvisited);
    std::vector<int> depth(structs.size(), 1);
    struct Frame {
        int index;
        std::size_t nextField;
    };
    // Every description is a root, so those that no other one nests are checked too; one finished
    // under an earlier root is skipped.
    for (int root = 0; root < static_cast<int>(structs.size()); ++root) {
        if (state[static_cast<std::size_t>(root)] != unvisited) continue;
        std::vector<Frame> stack{{root, 0}};
        state[static_cast<std::size_t>(root)] = walking;
        while (!stack.empty()) {
            // Points into the stack's storage. The push below can move it, so `frame` must not be
            // used after the push.
            Frame& frame = stack.back();
            StructCodec& codec = structs[static_cast<std::size_t>(frame.index)];
            if (frame.nextField < codec.fields.size()) {
                const FieldCodec& field = codec.fields[frame.nextField++];
                if (field.kind != FieldCodec::Kind::Struct) continue;
                const auto nested = static_cast<std::size_t>(field.structIndex);
                // Walking means it is on the stack now. If A holds a B and B holds an A, starting
                // at A puts both on the stack and B's field finds A here.
                if (state[nested] == walking) {
                    ThrowFormat("the description " + codec.meta->fullName + " contains itself through " +
                                structs[nested].meta->fullName);
                }
                if (state[nested] == unvisited) {
                    state[nested] = walking;
                    stack.push_back({field.structIndex, 0});
                }
                continue;
            }
            // Every nested description is done: sum up this one.
            std::size_t bytes = 0;
            // A description without nested ones has depth 1. One with an int32, an enumeration and
            // a nested pair of int32 gets depth 2 and at least 4 + 1 + 8 = 13 bytes.
            int deepest = 1;
            for (const FieldCodec& field : codec.fields) {
                if (field.kind == FieldCodec::Kind::Struct) {
                    const auto nested = static_cast<std::size_t>(field.structIndex);
                    bytes += structs[nested].minBytes;
                    deepest = std::max(deepest, depth[nested] + 1);
                } else if (field.kind == FieldCodec::Kind::Enum) {
                    bytes += 1;
                } else if (field.kind == FieldCodec::Kind::Primitive) {
                    bytes += EncodedSizeOf(field.primitive).fewest;
                }
            }
            // Checked on the way back up: the walk itself may go deeper, as its stack is on the
            // heap, while ReadStruct and WriteStruct recurse on the call stack.
            if (deepest > maxNesting) {
                ThrowFormat("the description " + codec.meta->fullName + " nests more than " +
                            std::to_string(maxNesting) + " levels deep");
            }
            codec.minBytes = bytes;
            depth[static_cast<std::size_t>(frame.index)] = deepest;
            state[static_cast<std::size_t>(frame.index)] = done;
            stack.pop_back();
        }
    }
}

// --- Section: Reading ---

namespace {

// Reads a record into the entity's field maps.
struct TreeVisitor {
    SchemaCodec& codec;
    UnversionedEntity& entity;
    std::size_t nextComponent = 0;
    std::size_t nextBuffer = 0;

    // Makes the slots that Component fills in order. Component does not check that one is left, so
    // the count must come first and cover every call.
    void BeginComponents(std::size_t count) { entity.components.resize(count); }
    void Component(Engine::BinaryReader& reader, int index) {
        codec.ReadStruct(reader, index, entity.components[nextComponent++]);
    }
    void BeginBuffers(std::size_t count) { entity.buffers.resize(count); }
    void Buffer(Engine::BinaryReader& reader, int index, std::size_t length) {
        SavedBuffer& buffer = entity.buffers[nextBuffer++];
        buffer.elementShape = codec.Shape(index);
        buffer.elements.resize(length);
        for (FieldMap& element : buffer.elements) codec.ReadStruct(reader, index, element);
    }
};

}  // namespace

void SchemaCodec::ReadEntity(Engine::BinaryReader& reader, UnversionedEntity& entity) {
    TreeVisitor visitor{*this, entity};
    ReadRecord(reader, visitor);
}

// The failures of reading an index, out of the way of the loop that reads thousands of them.
void SchemaCodec::ThrowBadIndex(bool component, std::int32_t index, std::size_t at) const {
    if (component) {
        ThrowFormat("component index " + std::to_string(index) + " at byte " + std::to_string(at) + " is outside the " +
                    std::to_string(componentCount) + " component descriptions");
    }
    ThrowFormat("buffer index " + std::to_string(index) + " at byte " + std::to_string(at) + " is outside the " +
                std::to_string(bufferCount) + " buffer element descriptions");
}

// codecIndex counts through all of `structs`, so a buffer's already includes componentCount; the
// index in ThrowBadIndex counts within its own list.
void SchemaCodec::ThrowTwice(bool component, int codecIndex, std::size_t at) const {
    const std::string& name = structs[static_cast<std::size_t>(codecIndex)].meta->fullName;
    ThrowFormat((component ? "the component " : "the buffer of ") + name + " at byte " + std::to_string(at) +
                " appears twice in one entity");
}

// The saved bytes carry no field names, so the description's order of fields alone decides how
// they are read, and the values land in the map in the same order as the shape's names.
void SchemaCodec::ReadStruct(Engine::BinaryReader& reader, int index, FieldMap& into) {
    const StructCodec& codec = structs[static_cast<std::size_t>(index)];
    if (!codec.invalid.empty()) ThrowFormat(codec.invalid);
    into.Reset(codec.shape);
    into.Reserve(codec.fields.size());
    for (const FieldCodec& field : codec.fields) {
        switch (field.kind) {
            case FieldCodec::Kind::Struct: {
                FieldMap nested;
                // CheckNesting has ruled out cycles and limited the depth, so this recursion ends.
                ReadStruct(reader, field.structIndex, nested);
                into.Append(std::move(nested));
                break;
            }
            case FieldCodec::Kind::Enum: into.AppendSlot().Set(reader.ReadString()); break;
            case FieldCodec::Kind::Primitive:
                WorldMetaDataUtils::ReadPrimitive(reader, field.primitive, into.AppendSlot());
                break;
            // A field that resolved to nothing has also filled codec.invalid, so the check at the
            // top has already thrown.
            case FieldCodec::Kind::Invalid: ThrowFormat(codec.invalid);
        }
    }
}

// --- Section: Writing ---

int SchemaCodec::IndexOf(const std::string& fullName, bool component) {
    // The result counts within the list asked for, as the file's indices do, and is the first of
    // descriptions that share the name.
    const int first = component ? 0 : componentCount;
    const int count = component ? componentCount : bufferCount;
    for (int i = 0; i < count; ++i) {
        if (structs[static_cast<std::size_t>(first) + static_cast<std::size_t>(i)].meta->fullName == fullName) return i;
    }
    return -1;
}

void SchemaCodec::WriteEntity(Engine::BinaryWriter& writer, const UnversionedEntity& entity) {
    // Records go out in the order of the schema's descriptions, whatever the entity's own order.
    std::vector<std::pair<int, const FieldMap*>>& components = componentScratch;
    components.clear();
    for (const FieldMap& map : entity.components) {
        // IndexOf runs once per shape, and its -1 is remembered too. The key is the shape's
        // address, so a shape must stay alive between calls.
        auto [found, added] = componentOfShape.try_emplace(map.shape().get(), 0);
        if (added) found->second = IndexOf(map.fullName(), true);
        if (found->second < 0) throw ToolkitError("save: the component " + map.fullName() + " is not in the schema");
        components.emplace_back(found->second, &map);
    }
    std::sort(components.begin(), components.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Sorting has put equal indices side by side, so comparing neighbours finds every repeat, even
    // from two shapes of the same name.
    for (std::size_t i = 1; i < components.size(); ++i) {
        if (components[i].first == components[i - 1].first) {
            throw ToolkitError("save: the component " + components[i].second->fullName() +
                               " appears twice in one entity");
        }
    }
    // From here on bytes go out, so a later throw leaves a partial record in the writer.
    SerializationUtils::detail::WriteCount(components.size(), writer);
    for (const auto& [index, map] : components) {
        writer.WriteInt32(index);
        WriteStruct(writer, index, *map);
    }

    std::vector<std::pair<int, const SavedBuffer*>>& buffers = bufferScratch;
    buffers.clear();
    for (const SavedBuffer& buffer : entity.buffers) {
        auto [found, added] = bufferOfShape.try_emplace(buffer.elementShape.get(), 0);
        if (added) found->second = IndexOf(buffer.fullName(), false);
        if (found->second < 0) throw ToolkitError("save: the buffer of " + buffer.fullName() + " is not in the schema");
        buffers.emplace_back(found->second, &buffer);
    }
    std::sort(buffers.begin(), buffers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < buffers.size(); ++i) {
        if (buffers[i].first == buffers[i - 1].first) {
            throw ToolkitError("save: the buffer of " + buffers[i].second->fullName() + " appears twice in one entity");
        }
    }
    SerializationUtils::detail::WriteCount(buffers.size(), writer);
    for (const auto& [index, buffer] : buffers) {
        writer.WriteInt32(index);
        SerializationUtils::detail::WriteCount(buffer->elements.size(), writer);
        // The file gets the index within the buffers, WriteStruct the one in `structs`: with 3
        // components, buffer 1 is written as 1 and encoded by entry 4.
        for (const FieldMap& element : buffer->elements) WriteStruct(writer, componentCount + index, element);
    }
}

// Gives, for each field of the description, where the map's shape holds that name, or -1.
// Description fields hp, x against shape names x, hp give 1, 0.
const std::vector<int>& SchemaCodec::WriteOrder(StructCodec& codec, const FieldMap& map) {
    const StructShape* shape = map.shape().get();
    for (const auto& [known, order] : codec.writeOrders) {
        if (known == shape) return order;
    }
    std::vector<int> order;
    order.reserve(codec.meta->fields.size());
    for (const auto& field : codec.meta->fields) {
        int at = -1;
        for (std::size_t i = 0; i < shape->fieldNames.size(); ++i) {
            if (shape->fieldNames[i] == field.second) {
                at = static_cast<int>(i);
                break;
            }
        }
        order.push_back(at);
    }
    return codec.writeOrders.emplace_back(shape, std::move(order)).second;
}

void SchemaCodec::WriteStruct(Engine::BinaryWriter& writer, int index, const FieldMap& map) {
    StructCodec& codec = structs[static_cast<std::size_t>(index)];
    if (!codec.invalid.empty()) throw ToolkitError("save: " + codec.invalid);
    // The reference must last through the loop. Nested calls add orders only to other
    // descriptions, because none can contain itself.
    const std::vector<int>& order = WriteOrder(codec, map);
    for (std::size_t i = 0; i < codec.fields.size(); ++i) {
        const FieldCodec& field = codec.fields[i];
        const std::string& fieldName = codec.meta->fields[i].second;
        // Catches a name the shape lacks and a map with fewer values than names.
        if (order[i] < 0 || static_cast<std::size_t>(order[i]) >= map.size()) {
            throw ToolkitError("save: the field " + fieldName + " of " + codec.meta->fullName + " has no value");
        }
        const UnversionedValue& value = map.ValueAt(static_cast<std::size_t>(order[i]));
        // Kinds must match exactly: unlike the load, nothing is widened, so an int32 value is
        // refused for an int64 field. An enumeration name may be any text.
        const bool fits = (field.kind == FieldCodec::Kind::Struct && value.IsFieldMap()) ||
                          (field.kind == FieldCodec::Kind::Enum && value.IsEnumText()) ||
                          (field.kind == FieldCodec::Kind::Primitive && value.IsPrimitive() &&
                           value.primitiveKind() == field.primitive);
        if (!fits) {
            throw ToolkitError("save: the value " + value.ToString() + " of field " + fieldName + " of " +
                               codec.meta->fullName + " is a " + value.KindName() + ", not a " +
                               codec.meta->fields[i].first);
        }
        switch (field.kind) {
            case FieldCodec::Kind::Struct: WriteStruct(writer, field.structIndex, value.As<FieldMap>()); break;
            case FieldCodec::Kind::Enum: writer.WriteString(value.As<std::string>()); break;
            // Only primitives get here, as `fits` has refused the rest.
            default: WorldMetaDataUtils::WritePrimitive(writer, value); break;
        }
    }
}

}  // namespace HalvernTools::ECSGame::DataMigration::detail
