/*
 * Reads entity records in two stages. While codec.ReadRecord walks a record, the Visitor sets each
 * component and buffer aside as a Part, either converted at once into `values` or kept as field
 * maps. Apply then plays the parts back in reading order onto a new entity, passing the maps to
 * the Rebuilder. The containers are reused and may move as they grow, so a part holds offsets and
 * indices into them. A ToolkitError met while reading waits in recordEnded until Apply moves it to
 * conversionEnded, after which records are only read.
 */
#include "ECSGame/ECS_SAVE_MIGRATION/detail/RecordLoader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "ECSGame/ECS_SAVE_MIGRATION/detail/RawValues.h"
#include "engine/io/CopyBytes.h"
#include "foundation/Errors.h"

namespace HalvernTools::ECSGame::DataMigration::detail {

namespace {

using FieldCodec = SchemaCodec::FieldCodec;

}  // namespace

// Reads a record's parts, converting what has a Direct plan at once and keeping the rest as field
// maps; once an error has ended the conversion, values are only read, to check the file.
struct RecordLoader::Visitor {
    RecordLoader& loader;

    [[nodiscard]] bool ReadOnly() const noexcept { return loader.conversionEnded || loader.recordEnded; }

    void BeginComponents(std::size_t /*count*/) {}
    void Component(Engine::BinaryReader& reader, int index) {
        if (ReadOnly()) {
            loader.codec.ReadStruct(reader, index, loader.unused);
            return;
        }
        const Plan& plan = loader.PlanOf(index);
        if (plan.way == Plan::Way::Direct) {
            const std::size_t at = loader.Allocate(plan.layout->type->size);
            try {
                loader.ReadDirect(reader, index, plan, at);
            } catch (const ToolkitError&) {
                // ReadDirect has read the whole saved value before it converts any of it, so the
                // reader stands at the next value here. No part is made: this component is left
                // out, while those before it are still added.
                loader.recordEnded = std::current_exception();
                return;
            }
            Part& part = loader.NextPart();
            part.layout = plan.layout;
            part.at = at;
            return;
        }
        if (loader.mapsUsed == loader.maps.size()) loader.maps.emplace_back();
        loader.codec.ReadStruct(reader, index, loader.maps[loader.mapsUsed]);
        Part& part = loader.NextPart();
        part.kind = Part::Kind::Map;
        part.at = loader.mapsUsed++;
    }

    void BeginBuffers(std::size_t /*count*/) {}
    void Buffer(Engine::BinaryReader& reader, int index, std::size_t length) {
        if (ReadOnly()) {
            for (std::size_t i = 0; i < length; ++i) loader.codec.ReadStruct(reader, index, loader.unused);
            return;
        }
        const Plan& plan = loader.PlanOf(index);
        if (plan.way == Plan::Way::Direct) {
            const std::size_t size = plan.layout->type->size;
            const std::size_t at = loader.Allocate(size * length);
            std::size_t converted = length;
            for (std::size_t i = 0; i < length; ++i) {
                if (loader.recordEnded) {
                    loader.codec.ReadStruct(reader, index, loader.unused);
                    continue;
                }
                try {
                    loader.ReadDirect(reader, index, plan, at + i * size);
                } catch (const ToolkitError&) {
                    // The elements before it are set; the buffer keeps its length, the rest default.
                    loader.recordEnded = std::current_exception();
                    // An error at element 2 of 5 makes this 2: Apply sizes the buffer to 5 and
                    // sets elements 0 and 1.
                    converted = i;
                }
            }
            // Made even after an error, unlike a component's part, because AddBuffer in the
            // rebuild also adds the buffer before it converts the elements.
            Part& part = loader.NextPart();
            part.kind = Part::Kind::Buffer;
            part.layout = plan.layout;
            part.at = at;
            part.length = length;
            part.converted = converted;
            return;
        }
        if (loader.buffersUsed == loader.buffers.size()) loader.buffers.emplace_back();
        SavedBuffer& buffer = loader.buffers[loader.buffersUsed];
        buffer.elementShape = loader.codec.Shape(index);
        buffer.elements.resize(length);
        for (FieldMap& element : buffer.elements) loader.codec.ReadStruct(reader, index, element);
        Part& part = loader.NextPart();
        part.kind = Part::Kind::SavedBuffer;
        part.at = loader.buffersUsed++;
    }
};

// The plans are one per component and buffer element description, in the codec's numbering with
// the components first. The vector is not resized later, so references from PlanOf hold.
RecordLoader::RecordLoader(SchemaCodec& schemaCodec, const WorldMetaDataUtils& registry, Engine::EntityStore& target,
                           LogSink sink)
    : codec(schemaCodec),
      utils(registry),
      store(target),
      rebuilder(registry, target, std::move(sink)),
      plans(static_cast<std::size_t>(schemaCodec.componentDescriptions() + schemaCodec.bufferDescriptions())) {}

void RecordLoader::Load(Engine::BinaryReader& reader) {
    partsUsed = 0;
    valuesUsed = 0;
    mapsUsed = 0;
    buffersUsed = 0;
    recordEnded = nullptr;
    Visitor visitor{*this};
    codec.ReadRecord(reader, visitor);
    // Also runs when recordEnded is set, to add what was read before the error; only an error of
    // an earlier record skips it.
    if (!conversionEnded) Apply();
}

const RecordLoader::Plan& RecordLoader::BuildPlan(Plan& plan, int index) {
    // Set first, so that every early return leaves a finished plan and PlanOf does not build it
    // again.
    plan.way = Plan::Way::Rebuild;
    if (!codec.Readable(index)) return plan;
    const std::vector<FieldCodec>& fields = codec.Fields(index);
    // A Slot holds a primitive or a text, so a single nested structure sends the whole description
    // to the rebuild.
    const bool flat = std::all_of(fields.begin(), fields.end(), [](const FieldCodec& field) {
        return field.kind == FieldCodec::Kind::Primitive || field.kind == FieldCodec::Kind::Enum;
    });
    if (!flat) return plan;
    const SerializedStructMetaData& description = codec.Description(index);
    const bool component = index < codec.componentDescriptions();
    const StructLayout* layout =
        component ? utils.ComponentLayout(description.fullName) : utils.BufferLayout(description.fullName);
    // A component keeps its number of fields; a buffer element may have lost some.
    if (layout == nullptr || !layout->storable || (component && layout->fields.size() != fields.size())) return plan;

    std::vector<Plan::Target> targets;
    for (const FieldLayout& field : layout->fields) {
        const auto named = std::find_if(description.fields.begin(), description.fields.end(),
                                        [&field](const auto& saved) { return saved.second == field.name; });
        // Left to the rebuild, which reports the missing field by its own rules: logged for a
        // component, thrown for a buffer element.
        if (named == description.fields.end()) return plan;
        const auto saved = static_cast<std::size_t>(named - description.fields.begin());
        const FieldCodec& savedField = fields[saved];
        // Only kinds are compared here. Whether an enumeration name exists in the running build
        // depends on each value and shows up in ReadDirect.
        const bool converts = field.kind == FieldKind::Enum ? savedField.kind == FieldCodec::Kind::Enum
                                                            : field.kind == FieldKind::Primitive &&
                                                                  savedField.kind == FieldCodec::Kind::Primitive &&
                                                                  Converts(savedField.primitive, field.primitive);
        if (!converts) return plan;
        targets.push_back({&field, saved});
    }
    plan.way = Plan::Way::Direct;
    plan.layout = layout;
    plan.targets = std::move(targets);
    PlanCopies(plan, fields);
    // The slots are shared by the plans, so they must suit the Direct plan with the most fields;
    // ReadDirect indexes them unchecked.
    if (slots.size() < fields.size()) slots.resize(fields.size());
    return plan;
}

void RecordLoader::PlanCopies(Plan& plan, const std::vector<FieldCodec>& fields) {
    // Each early return in this method leaves `copied` false, and ReadDirect then goes field by
    // field.
    if constexpr (std::endian::native != std::endian::little) return;
    // Each saved field gives exactly one running field's value, of its own kind.
    if (plan.targets.size() != fields.size()) return;
    std::vector<const FieldLayout*> fieldOf(fields.size(), nullptr);
    for (const Plan::Target& target : plan.targets) {
        const PrimitiveKind kind = fields[target.saved].primitive;
        // A widening fails the kind test: the 4 saved bytes of an int32 are not the 8 bytes of an
        // int64.
        const bool copies = target.field->kind == FieldKind::Primitive && target.field->primitive == kind &&
                            kind != PrimitiveKind::Char && kind != PrimitiveKind::Decimal;
        // With as many targets as saved fields and none used twice, every entry of fieldOf is set
        // when the loop ends, so the loop below meets no null.
        if (!copies || fieldOf[target.saved] != nullptr) return;
        fieldOf[target.saved] = target.field;
    }
    // Saved values lie without gaps. Saved int32, int32, bool, float start at 0, 4, 8 and 9; with
    // running offsets 0, 4, 8 and 12 the copies are 8 bytes from 0 to 0, the flag from 8 to 8, and
    // 4 bytes from 9 to 12.
    std::size_t from = 0;
    for (const FieldLayout* field : fieldOf) {
        const std::size_t bytes = VisitPrimitiveKind(field->primitive, [](auto kind) { return sizeof kind; });
        const bool flag = field->primitive == PrimitiveKind::Boolean;
        Plan::Copy* last = plan.copies.empty() ? nullptr : &plan.copies.back();
        if (!flag && last != nullptr && !last->flag && last->from + last->bytes == from &&
            last->to + last->bytes == field->offset) {
            last->bytes += bytes;
        } else {
            plan.copies.push_back({from, field->offset, bytes, flag});
        }
        from += bytes;
    }
    plan.copied = true;
    plan.copiedBytes = from;
    std::vector<std::pair<std::size_t, std::size_t>> filled;
    for (const Plan::Copy& copy : plan.copies) filled.emplace_back(copy.to, copy.bytes);
    std::sort(filled.begin(), filled.end());
    std::size_t end = 0;
    // In that example, with a size of 16, the runs at 0 and 8 bring `end` to 9, the run at 12 does
    // not follow on, and `end` becomes 17. No run starts at 17, so it stays there and coversValue
    // is false: the gap needs the defaults.
    for (const auto& [to, bytes] : filled) end = to == end ? end + bytes : plan.layout->type->size + 1;
    plan.coversValue = end == plan.layout->type->size;
}

void RecordLoader::ReadDirect(Engine::BinaryReader& reader, int index, const Plan& plan, std::size_t at) {
    // Taken after Allocate has grown `values`; nothing below may grow it again while the pointer
    // is in use.
    std::byte* value = reinterpret_cast<std::byte*>(values.data()) + at;
    const StructLayout& layout = *plan.layout;
    // Short of bytes, the value is read field by field below, to fail where the field-by-field
    // read of the name-keyed form fails.
    if (plan.copied && reader.Remaining() >= plan.copiedBytes) {
        const std::uint8_t* saved = reader.ReadSpan(plan.copiedBytes).data();
        if (!plan.coversValue) Engine::CopyBytes(value, layout.defaults.data(), layout.defaults.size());
        for (const Plan::Copy& copy : plan.copies) {
            if (copy.flag) {
                // A bool may hold only 0 or 1, so a saved byte of 2 is compared and not copied.
                const bool flag = saved[copy.from] != 0;
                std::memcpy(value + copy.to, &flag, sizeof flag);
            } else {
                Engine::CopyBytes(value + copy.to, saved + copy.from, copy.bytes);
            }
        }
        return;
    }
    // Every saved field is read first, in the file's order, as a field map would be filled; then
    // the running type's fields take their values in declaration order, so that the first
    // enumeration name the running type lacks is the one reported, as in the rebuild.
    const std::vector<FieldCodec>& fields = codec.Fields(index);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        Slot& slot = slots[i];
        if (fields[i].kind == FieldCodec::Kind::Enum) {
            slot.text = reader.ReadStringView();
            continue;
        }
        VisitPrimitiveKind(fields[i].primitive, [&reader, &slot](auto kind) {
            const auto read = ReadPrimitiveAs<decltype(kind)>(reader);
            std::memcpy(slot.bits, &read, sizeof read);
        });
    }
    Engine::CopyBytes(value, layout.defaults.data(), layout.defaults.size());
    for (const Plan::Target& target : plan.targets) {
        const FieldLayout& field = *target.field;
        const Slot& slot = slots[target.saved];
        if (field.kind == FieldKind::Enum) {
            StoreEnum(field, slot.text, value + field.offset);
            continue;
        }
        // The saved kind picks the type read from the slot, the running field the type stored, so
        // a saved int32 is widened here for an int64 field.
        VisitPrimitiveKind(fields[target.saved].primitive, [&field, &slot, value](auto kind) {
            decltype(kind) saved;
            std::memcpy(&saved, slot.bits, sizeof saved);
            // The plan holds only conversions that store.
            (void)StorePrimitive(field.primitive, saved, value + field.offset);
        });
    }
}

void RecordLoader::Apply() {
    // The entity is made even when nothing of it matches; every mismatch is reported, one by one.
    const Engine::Entity entity = store.CreateEntity();
    const auto* base = reinterpret_cast<const std::byte*>(values.data());
    try {
        for (std::size_t p = 0; p < partsUsed; ++p) {
            const Part& part = parts[p];
            switch (part.kind) {
                case Part::Kind::Value: store.AddComponentRaw(entity, *part.layout->type, base + part.at); break;
                case Part::Kind::Buffer: {
                    const Engine::TypeInfo& type = *part.layout->type;
                    store.AddBuffer(entity, type);
                    store.ResizeBuffer(entity, type, part.length);
                    for (std::size_t i = 0; i < part.converted; ++i) {
                        store.SetBufferElementRaw(entity, type, i, base + part.at + i * type.size);
                    }
                    break;
                }
                case Part::Kind::Map: allMatched = rebuilder.AddComponent(entity, maps[part.at]) && allMatched; break;
                case Part::Kind::SavedBuffer:
                    allMatched = rebuilder.AddBuffer(entity, buffers[part.at]) && allMatched;
                    break;
            }
        }
    } catch (const ToolkitError&) {
        // This wins over recordEnded: parts stop at the value that set recordEnded, so an error
        // raised here comes earlier in the record.
        conversionEnded = std::current_exception();
        return;
    }
    if (recordEnded) conversionEnded = recordEnded;
}

}  // namespace HalvernTools::ECSGame::DataMigration::detail
