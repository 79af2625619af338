/*
 * Turns the type registry into the tables the save format works from, and reads and writes single
 * primitive values. The constructor first collects the saved types, then builds one layout per
 * structure, recursing into nested ones, so that offsets, default bytes, write steps and size
 * bounds are ready before a record is handled. The lookups then only read those tables. For keeps
 * one such object for the running app and builds a separate one for another registry. The validity
 * check walks the same type lists and reports field types the format cannot hold.
 */
#include "ECSGame/ECS_SAVE_MIGRATION/WorldMetaDataUtils.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "ECSGame/ECS_SAVE_MIGRATION/detail/RawValues.h"
#include "engine/base/Errors.h"
#include "engine/entities/EntityTypes.h"
#include "engine/entities/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"
#include "foundation/Errors.h"
#include "foundation/ReflectionNames.h"

namespace HalvernTools::ECSGame::DataMigration {

using detail::EnumLayout;
using detail::FieldKind;
using detail::FieldLayout;
using detail::StructLayout;
using detail::WriteStep;

namespace {

// The position in this array is the PrimitiveKind value: TypeTag indexes it by the kind, and
// GetPrimitiveType casts the index back. Reordering one without the other would pair tags with the
// wrong readers.
constexpr std::array<std::string_view, primitiveKindCount> typeTags = {"System.Boolean", "System.Byte",
                                                                       "System.Char",    "System.Decimal",
                                                                       "System.Double",  "System.Single",
                                                                       "System.Int32",   "System.Int64"};

// The registry of the running app, kept for its run (keyed on the runtime's serial, which no
// other runtime of the process shares).
struct RunCache {
    // The serial is compared as well as the registry's address, because a later runtime could
    // place its registry at an address used before.
    std::uint64_t runtimeSerial = 0;
    const Engine::TypeRegistry* registry = nullptr;
    std::shared_ptr<const WorldMetaDataUtils> utils;
};
RunCache runCache;

// The save format's primitive of a kind: the one whose tag is the kind's runtime name.
std::optional<PrimitiveKind> PrimitiveOf(Engine::ValueKind kind) {
    // A kind without a runtime name is no primitive; neither is one whose "System." name is
    // missing from typeTags, since GetPrimitiveType then finds no match.
    const char* name = Engine::TraitsOf(kind).systemName;
    if (name == nullptr) return std::nullopt;
    return WorldMetaDataUtils::GetPrimitiveType(std::string("System.") + name);
}

// A field of this kind leaves its record storable. A nullable field does too: its value is refused
// as unsupported when the record is read.
bool KeepsStorable(Engine::ValueKind kind) {
    return Engine::IsFixedWidthKind(kind) || kind == Engine::ValueKind::Nullable;
}

// "System.UInt32" gives "UInt32"; a name without a dot is returned whole. A "+" is not a separator
// here, so "A.B+C" gives "B+C".
std::string ShortName(const std::string& fullName) {
    const auto dot = fullName.rfind('.');
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

// With a null sb the checks still give their result and the message is dropped.
void AddLine(std::string* sb, const std::string& line) {
    if (sb != nullptr) *sb += line + "\n";
}

// Whether some field of one of the owners is declared with that type.
bool IsDeclaredFieldTypeOf(const Engine::TypeInfo& candidate, const std::vector<const Engine::TypeInfo*>& owners) {
    for (const Engine::TypeInfo* owner : owners) {
        for (const Engine::FieldInfo& field : owner->fields) {
            // Types are compared by the address of their description, not by name, so candidate
            // and owners must come from the same registry.
            if (field.type.structType == &candidate || field.type.enumType == &candidate) return true;
        }
    }
    return false;
}

// The bytes of a field's value that go into the file as they lie in memory: the numbers, on a
// little-endian machine (a boolean is written as 0 or 1, a character as UTF-8); 0 for the others.
std::size_t CopiedBytes(const FieldLayout& field) {
    // On another byte order every field reports 0, so BuildLayout gives each one its own step and
    // none is copied raw.
    if constexpr (std::endian::native != std::endian::little) return 0;
    if (field.kind != FieldKind::Primitive) return 0;
    switch (field.primitive) {
        case PrimitiveKind::Byte:
        case PrimitiveKind::Double:
        case PrimitiveKind::Single:
        case PrimitiveKind::Int32:
        case PrimitiveKind::Int64: return detail::EncodedSizeOf(field.primitive).most;
        // Decimal lands here too: it is written in parts, after its flags have been checked.
        default: return 0;
    }
}

// The most bytes a field's value takes in the file.
std::size_t MaxBytes(const FieldLayout& field) {
    switch (field.kind) {
        case FieldKind::Primitive: return detail::EncodedSizeOf(field.primitive).most;
        case FieldKind::Enum: {
            // A name, or a number without one in decimal text (at most 20 characters), after its length.
            std::size_t longest = 20;
            // 20 characters is the longest 64-bit number in decimal, the minus sign and 19 digits
            // of the lowest value. Longer names raise the bound. The enumeration's layout must
            // already be built, as byValue is read here.
            for (const Engine::EnumValue& value : field.enumLayout->byValue)
                longest = std::max(longest, value.name.size());
            std::size_t prefix = 1;
            // The length prefix holds seven bits per byte. For a longest name of 200, 200 >= 0x80
            // adds a second byte and leaves 1, so the bound is 2 + 200 = 202 bytes.
            for (std::size_t rest = longest; rest >= 0x80; rest >>= 7) ++prefix;
            return prefix + longest;
        }
        // The nested bound is final by now: BuildLayout finishes the inner structure before it
        // sums the outer one.
        case FieldKind::Struct: return field.structLayout->maxBytes;
        case FieldKind::Unsupported: return 0;
    }
    return 0;
}

}  // namespace

// --- Section: Layout lookups ---

const std::string* EnumLayout::NameOf(std::int64_t value) const noexcept {
    // Walks declaration order, so when several names share a value the one declared first is
    // returned. With A = 1 and B = 1, the value 1 gives A, while ValueOf accepts both names.
    for (const Engine::EnumValue& entry : type->enumValues) {
        if (entry.value == value) return &entry.name;
    }
    return nullptr;
}

std::optional<std::int64_t> EnumLayout::ValueOf(std::string_view name) const noexcept {
    for (const Engine::EnumValue& entry : byValue) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

// --- Section: The registry ---

WorldMetaDataUtils::WorldMetaDataUtils(const Engine::TypeRegistry& registry) : types(&registry) {
    // Must run first: the loops below go through the lists it fills.
    FindSavedTypes();
    for (const Engine::TypeInfo* type : components) {
        const StructLayout& layout = BuildLayout(*type, 0);
        componentLayoutList.push_back(&layout);
        // The key is a view into the registry's own string, one reason the registry must outlive
        // this object. For a repeated full name, emplace keeps the first layout.
        componentByName.emplace(layout.type->fullName, &layout);
    }
    for (const Engine::TypeInfo* type : buffers) {
        const StructLayout& layout = BuildLayout(*type, 0);
        bufferLayoutList.push_back(&layout);
        bufferByName.emplace(layout.type->fullName, &layout);
    }
    // A structure already reached through a Struct field has its layout, and the call just returns
    // it. The loop covers one whose declaring field has another kind, which the recursion does not
    // follow.
    for (const Engine::TypeInfo* type : structs) BuildLayout(*type, 0);
}

std::shared_ptr<const WorldMetaDataUtils> WorldMetaDataUtils::For(const Engine::TypeRegistry& registry) {
    Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
    // This path leaves runCache alone, so a tool's registry does not push out the running app's
    // entry.
    if (runtime == nullptr || &runtime->types() != &registry)
        return std::make_shared<const WorldMetaDataUtils>(registry);
    if (runCache.utils && runCache.runtimeSerial == runtime->serial() && runCache.registry == &registry) {
        return runCache.utils;
    }
    // Replaces the entry of an earlier run. Callers that still hold the old shared_ptr keep that
    // object alive.
    runCache = {runtime->serial(), &registry, std::make_shared<const WorldMetaDataUtils>(registry)};
    return runCache.utils;
}

std::shared_ptr<const WorldMetaDataUtils> WorldMetaDataUtils::Current() { return For(Engine::World::Active().types()); }

void WorldMetaDataUtils::FindSavedTypes() {
    // allStructs starts as components followed by buffers and serves both as the result and as the
    // growing set of owners whose fields are searched below.
    components = Engine::ComponentTypes(*types);
    buffers = Engine::BufferElementTypes(*types);
    allStructs = components;
    allStructs.insert(allStructs.end(), buffers.begin(), buffers.end());

    std::vector<const Engine::TypeInfo*> candidates;
    for (const Engine::TypeInfo* type : types->Types()) {
        if (type->kind == Engine::TypeKind::Struct && !Engine::IsComponentType(*type) &&
            !Engine::IsBufferElementType(*type)) {
            candidates.push_back(type);
        }
    }
    // Nested structures at any depth: each pass walks the candidates left from the last to the
    // first, so that within a pass they are taken in reverse registration order.
    bool moved = true;
    while (moved) {
        moved = false;
        // Counting down keeps the erase harmless: only elements after i shift, and those have
        // already been visited in this pass.
        for (std::size_t i = candidates.size(); i-- > 0;) {
            const Engine::TypeInfo* candidate = candidates[i];
            // allStructs grows during the pass, so a structure taken now counts as an owner for
            // the candidates still to come. Say a component holds B and B holds A. With candidates
            // [A, B], B and then A are taken in one pass; with [B, A], A is met too early and
            // waits for the second pass.
            if (!IsDeclaredFieldTypeOf(*candidate, allStructs)) continue;
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
            structs.push_back(candidate);
            allStructs.push_back(candidate);
            moved = true;
        }
    }
    // Runs after the passes have settled, since an enumeration may be declared only in a structure
    // found last. The result keeps registration order.
    for (const Engine::TypeInfo* type : types->Types()) {
        if (type->kind == Engine::TypeKind::Enum && IsDeclaredFieldTypeOf(*type, allStructs)) enums.push_back(type);
    }
}

const StructLayout& WorldMetaDataUtils::BuildLayout(const Engine::TypeInfo& type, int depth) {
    // Each type is laid out once, and every owner shares that layout.
    if (auto found = layoutByType.find(&type); found != layoutByType.end()) return *found->second;
    // A layout enters layoutByType only when finished, so a description that led back to itself
    // would not be found above; this limit ends such a recursion.
    if (depth > 32) throw Engine::EngineError("WorldMetaDataUtils: " + type.fullName + " nests structures too deeply");

    // The reference is held across the recursive calls below, which append to the same deque;
    // appending at the end of a deque leaves references to its elements valid.
    StructLayout& layout = layouts.emplace_back();
    layout.type = &type;
    // The starting value; the fields below can only clear it.
    layout.storable = type.kind == Engine::TypeKind::Struct && type.size > 0 && type.construct && type.copy;
    // A default value gives every field's offset through its accessor, once.
    std::vector<std::max_align_t> scratch(type.size / sizeof(std::max_align_t) + 1);
    // The extra element rounds the buffer up and keeps it non-empty for size 0. With 16-byte
    // units, a 40-byte type gets 40 / 16 + 1 = 3 units, 48 bytes. The vector starts zeroed, so
    // without a construct function the defaults are all zero bytes.
    auto* base = reinterpret_cast<std::byte*>(scratch.data());
    if (type.construct) type.construct(base);
    auto shape = std::make_shared<StructShape>();
    shape->fullName = type.fullName;
    for (const Engine::FieldInfo& field : type.fields) {
        FieldLayout& entry = layout.fields.emplace_back();
        entry.name = field.name;
        entry.typeFullName = FieldTypeFullName(field.type);
        entry.offset = static_cast<std::size_t>(static_cast<std::byte*>(field.address(base)) - base);
        entry.valueKind = field.type.kind;
        shape->fieldNames.push_back(field.name);
        if (const auto primitive = PrimitiveOf(field.type.kind)) {
            entry.kind = FieldKind::Primitive;
            entry.primitive = *primitive;
        } else if (field.type.kind == Engine::ValueKind::Enum && field.type.enumType != nullptr) {
            entry.kind = FieldKind::Enum;
            entry.enumLayout = &BuildEnumLayout(*field.type.enumType);
            entry.enumBytes = field.type.enumBytes;
            entry.enumSigned = field.type.enumSigned;
        } else if (field.type.kind == Engine::ValueKind::Struct && field.type.structType != nullptr) {
            entry.kind = FieldKind::Struct;
            entry.structLayout = &BuildLayout(*field.type.structType, depth + 1);
            // One unstorable structure deep inside clears the flag of every structure around it.
            layout.storable = layout.storable && entry.structLayout->storable;
        } else {
            entry.kind = FieldKind::Unsupported;
        }
        if (field.type.kind != Engine::ValueKind::Struct && !KeepsStorable(field.type.kind)) layout.storable = false;
    }
    layout.shape = std::move(shape);
    // A byte snapshot of the default value, taken after the loop that needed it for the offsets.
    layout.defaults.assign(base, base + type.size);
    for (const FieldLayout& entry : layout.fields) {
        const std::size_t copied = CopiedBytes(entry);
        WriteStep* last = layout.writeSteps.empty() ? nullptr : &layout.writeSteps.back();
        // Joins neighbouring copied fields into one block. Int32 at 0, Int32 at 4 and Double at 8
        // become a single step of 16 bytes at offset 0. Int32 at 0 and Int64 at 8 stay apart,
        // because 0 + 4 is not 8 and joining them would put padding into the file. A step with a
        // field pointer also ends the block, which keeps the file in field order.
        if (copied > 0 && last != nullptr && last->field == nullptr && last->offset + last->bytes == entry.offset) {
            last->bytes += copied;
        } else if (copied > 0) {
            layout.writeSteps.push_back({entry.offset, copied, nullptr});
        } else {
            // Zero bytes and a field pointer mark a value that must be encoded by its kind. The
            // pointer into layout.fields is taken only now, when no more entries are appended that
            // could move them.
            layout.writeSteps.push_back({entry.offset, 0, &entry});
        }
        layout.maxBytes += MaxBytes(entry);
    }
    layoutByType.emplace(&type, &layout);
    return layout;
}

const EnumLayout& WorldMetaDataUtils::BuildEnumLayout(const Engine::TypeInfo& type) {
    if (auto found = enumLayoutByType.find(&type); found != enumLayoutByType.end()) return *found->second;
    EnumLayout& layout = enumLayouts.emplace_back();
    layout.type = &type;
    layout.byValue = type.enumValues;
    // The stable sort keeps declaration order among equal values, so the first entry of such a
    // group has the name NameOf returns.
    std::stable_sort(layout.byValue.begin(), layout.byValue.end(),
                     [](const Engine::EnumValue& a, const Engine::EnumValue& b) { return a.value < b.value; });
    enumLayoutByType.emplace(&type, &layout);
    return layout;
}

const StructLayout* WorldMetaDataUtils::LayoutOf(const Engine::TypeInfo& type) const {
    const auto found = layoutByType.find(&type);
    return found == layoutByType.end() ? nullptr : found->second;
}

const EnumLayout* WorldMetaDataUtils::EnumLayoutOf(const Engine::TypeInfo& type) const {
    const auto found = enumLayoutByType.find(&type);
    return found == enumLayoutByType.end() ? nullptr : found->second;
}

const StructLayout* WorldMetaDataUtils::ComponentLayout(std::string_view fullName) const {
    const auto found = componentByName.find(fullName);
    return found == componentByName.end() ? nullptr : found->second;
}

const StructLayout* WorldMetaDataUtils::BufferLayout(std::string_view fullName) const {
    const auto found = bufferByName.find(fullName);
    return found == bufferByName.end() ? nullptr : found->second;
}

bool WorldMetaDataUtils::InAllStructs(const Engine::TypeInfo& type) const {
    return std::find(allStructs.begin(), allStructs.end(), &type) != allStructs.end();
}

const std::vector<Engine::FieldInfo>& WorldMetaDataUtils::GetFieldsToSerialize(const Engine::TypeInfo& type) {
    return type.fields;
}

std::string WorldMetaDataUtils::FieldTypeFullName(const Engine::ValueType& type) {
    return HalvernTools::ReflectionUtils::ValueTypeName(type, true, false);
}

// --- Section: Primitives ---

const std::array<PrimitiveKind, primitiveKindCount>& WorldMetaDataUtils::allowedPrimitiveTypes() noexcept {
    // Same order as typeTags.
    static constexpr std::array<PrimitiveKind, primitiveKindCount> kinds = {
        PrimitiveKind::Boolean, PrimitiveKind::Byte,   PrimitiveKind::Char,  PrimitiveKind::Decimal,
        PrimitiveKind::Double,  PrimitiveKind::Single, PrimitiveKind::Int32, PrimitiveKind::Int64};
    return kinds;
}

std::string_view WorldMetaDataUtils::TypeTag(PrimitiveKind kind) noexcept {
    // The index is not checked, so the kind must be one of the eight.
    return typeTags[static_cast<std::size_t>(kind)];
}

bool WorldMetaDataUtils::PrimitiveTypeIsAllowed(std::string_view typeFullName) noexcept {
    return GetPrimitiveType(typeFullName).has_value();
}

std::optional<PrimitiveKind> WorldMetaDataUtils::GetPrimitiveType(std::string_view typeFullName) noexcept {
    for (std::size_t i = 0; i < typeTags.size(); ++i) {
        if (typeTags[i] == typeFullName) return static_cast<PrimitiveKind>(i);
    }
    return std::nullopt;
}

void WorldMetaDataUtils::WritePrimitive(Engine::BinaryWriter& writer, const UnversionedValue& value) {
    const auto& held = value.storage();
    // The case numbers are the positions of the alternatives in the value's storage, in the same
    // order as typeTags. Adding or moving an alternative there means changing this switch.
    switch (held.index()) {
        case 0: writer.WriteBool(std::get<bool>(held)); break;
        case 1: writer.WriteUInt8(std::get<std::uint8_t>(held)); break;
        case 2: detail::WriteUtf16Unit(writer, std::get<char16_t>(held)); break;
        case 3: {
            const Decimal& number = std::get<Decimal>(held);
            // Checked before the first write, so a refused number leaves no partial 16-byte record
            // in the output.
            if (!number.IsValid()) throw ArgumentError("WritePrimitive: a System.Decimal with invalid flags");
            writer.WriteInt32(number.lo);
            writer.WriteInt32(number.mid);
            writer.WriteInt32(number.hi);
            writer.WriteInt32(number.flags);
            break;
        }
        case 4: writer.WriteDouble(std::get<double>(held)); break;
        case 5: writer.WriteFloat(std::get<float>(held)); break;
        case 6: writer.WriteInt32(std::get<std::int32_t>(held)); break;
        case 7: writer.WriteInt64(std::get<std::int64_t>(held)); break;
        default:
            throw ArgumentError("WritePrimitive: " + value.ToString() + " is a " + value.KindName() +
                                ", not one of the primitive types");
    }
}

UnversionedValue WorldMetaDataUtils::ReadPrimitive(Engine::BinaryReader& reader, std::string_view fullTypeName) {
    const auto kind = GetPrimitiveType(fullTypeName);
    if (!kind)
        throw ArgumentError("ReadPrimitive: " + std::string(fullTypeName) + " is not one of the primitive types");
    return ReadPrimitive(reader, *kind);
}

UnversionedValue WorldMetaDataUtils::ReadPrimitive(Engine::BinaryReader& reader, PrimitiveKind kind) {
    UnversionedValue value;
    ReadPrimitive(reader, kind, value);
    return value;
}

void WorldMetaDataUtils::ReadPrimitive(Engine::BinaryReader& reader, PrimitiveKind kind, UnversionedValue& into) {
    // Turns the run-time kind into a compile-time type: the lambda's argument is used only for its
    // decltype, which selects the matching reader.
    detail::VisitPrimitiveKind(kind, [&reader, &into](auto kindValue) {
        into.Set(detail::ReadPrimitiveAs<decltype(kindValue)>(reader));
    });
}

// --- Section: Validity check ---

bool WorldMetaDataUtils::IsCurrentMetaValid(std::string* sb) const {
    bool valid = true;
    // The call stands left of && so that it runs even after an earlier type has failed; the other
    // way round, later problems would go unreported.
    for (const Engine::TypeInfo* type : components) valid = TypeAllowed(*type, sb) && valid;
    for (const Engine::TypeInfo* type : buffers) valid = SerializedStructDataTypeAllowed(*type, sb) && valid;
    return valid;
}

namespace {

std::string NotAllowedLine(const std::string& name) {
    std::string line = "type " + name + " is not serialized struct, enum or one of ";
    for (std::size_t i = 0; i < typeTags.size(); ++i) {
        if (i > 0) line += ", ";
        // Drops the "System." prefix, so the list reads "Boolean, Byte, Char" and so on.
        line += typeTags[i].substr(std::string_view("System.").size());
    }
    return line;
}

}  // namespace

bool WorldMetaDataUtils::TypeAllowed(const Engine::TypeInfo& type, std::string* sb) const {
    if (type.kind == Engine::TypeKind::Enum) return true;
    if (type.kind == Engine::TypeKind::Struct) return SerializedStructDataTypeAllowed(type, sb);
    AddLine(sb, NotAllowedLine(type.shortName));
    return false;
}

bool WorldMetaDataUtils::TypeAllowed(const Engine::ValueType& type, std::string* sb) const {
    if (PrimitiveOf(type.kind)) return true;
    if (type.kind == Engine::ValueKind::Enum && type.enumType != nullptr) return true;
    // Checks a nested structure in full, so an unsupported type at any depth makes the outer type
    // fail.
    if (type.kind == Engine::ValueKind::Struct && type.structType != nullptr) {
        return SerializedStructDataTypeAllowed(*type.structType, sb);
    }
    AddLine(sb, NotAllowedLine(ShortName(FieldTypeFullName(type))));
    return false;
}

bool WorldMetaDataUtils::SerializedStructDataTypeAllowed(const Engine::TypeInfo& type, std::string* sb) const {
    if (type.kind != Engine::TypeKind::Struct) {
        AddLine(sb, type.shortName + " should be struct");
        return false;
    }
    // Whatever the message says, the test is membership of allStructs, the types collected from
    // the registry.
    if (!InAllStructs(type)) {
        AddLine(sb, "struct " + type.shortName + " not found in executing assembly");
        return false;
    }
    for (const Engine::FieldInfo& field : type.fields) {
        // Stops at the first refused field, so a type with two bad fields reports one line per
        // check. The line comes from the innermost failure and names the refused type, not the
        // field or the structures around it.
        if (!TypeAllowed(field.type, sb)) return false;
    }
    return true;
}

}  // namespace HalvernTools::ECSGame::DataMigration
