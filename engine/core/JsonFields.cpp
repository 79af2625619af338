/*
 * Turns the registered fields of an object into JSON and back, guided by TypeInfo and ValueType.
 * Writing is a recursive walk in which FieldsOf and ValueToJson call each other. Reading sends one
 * FieldReader over the JSON twice, first with null addresses to collect errors and then, if there
 * were none, with real ones to store the values. Both directions share the number helpers, so that
 * a float written as short text comes back as the same float. Object references go through
 * callbacks that the caller supplies, and a depth counter, raised by nullable values alone, ends
 * self-referring records.
 */
#include "engine/core/JsonFields.h"

// Sections: numbers (whole-number ranges, shortest floats), writing, reading (check pass, then
// write pass), public operations.

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>

#include "engine/base/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Reflectable.h"
#include "engine/reflect/TypeInfo.h"

namespace Engine {
namespace {

using json = nlohmann::ordered_json;

// --- Section: numbers ---

// The double that the shortest round-trip text of f reads as.
double ShortestAsDouble(float value) {
    // The shortest text of a float fits well within 32 characters. to_chars writes no terminating
    // zero, so written.ptr has to mark the end for from_chars. For 0.1f the text is "0.1", and the
    // result is the double 0.1, not 0.10000000149011612.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double result = 0.0;
    std::from_chars(buffer, written.ptr, result);
    return result;
}

// Reading the shortest text of a float as a double and rounding that to float is right for all but
// a handful of floats (double rounding); a neighbour whose own shortest text gives the same double
// is the float that text stood for.
float FloatFromDouble(double value) {
    const float rounded = static_cast<float>(value);
    if (value == 0.0 || ShortestAsDouble(rounded) == value) return rounded;
    const float infinity = std::numeric_limits<float>::infinity();
    for (const float candidate : {std::nextafter(rounded, -infinity), std::nextafter(rounded, infinity)}) {
        // The neighbour above FLT_MAX is infinity, which has no number text to compare, so it is
        // passed over.
        if (std::isfinite(candidate) && ShortestAsDouble(candidate) == value) return candidate;
    }
    // A number that is no float's shortest text, such as 0.12345678912, matches neither neighbour
    // and gets the ordinary rounding.
    return rounded;
}

// JSON has no literal for these three values, so they travel as the strings that FloatToJson and
// DoubleToJson write. The match is exact, capitals included; other strings give nullopt and are
// then reported as not being a number.
std::optional<double> SpecialNumber(const json& value) {
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<double>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

enum class WholeStatus { NotWhole, TooLarge, Ok };

// A whole number split by sign, because no 64-bit type holds both -2^63 and 2^64 - 1. The flag
// negative tells which of the two values counts, and neither means anything unless status is Ok.
struct Whole {
    WholeStatus status = WholeStatus::NotWhole;
    bool negative = false;
    std::int64_t negativeValue = 0;   // when negative
    std::uint64_t value = 0;          // when not negative
};

Whole AsWhole(const json& in) {
    Whole whole;
    // The unsigned test has to come first: is_number_integer is also true for unsigned numbers,
    // and reading one above 2^63 - 1 as int64 would turn it negative.
    if (in.is_number_unsigned()) {
        whole.status = WholeStatus::Ok;
        whole.value = in.get<std::uint64_t>();
    } else if (in.is_number_integer()) {
        const auto number = in.get<std::int64_t>();
        whole.status = WholeStatus::Ok;
        whole.negative = number < 0;
        if (whole.negative) {
            whole.negativeValue = number;
        } else {
            whole.value = static_cast<std::uint64_t>(number);
        }
    } else if (in.is_number_float()) {
        const double number = in.get<double>();
        // A float without a fraction counts as whole, so 3.0 is taken as 3, while 2.5 leaves with
        // the default status NotWhole.
        if (!std::isfinite(number) || std::trunc(number) != number) return whole;
        // The bounds are -2^63 and 2^64, both exact as doubles. The lower one is itself allowed
        // and the upper one is not, since 2^64 is one more than uint64 can hold. Without this test
        // the casts below would be undefined for a number such as 1e20.
        if (number < -9223372036854775808.0 || number >= 18446744073709551616.0) {
            whole.status = WholeStatus::TooLarge;
            return whole;
        }
        whole.status = WholeStatus::Ok;
        whole.negative = number < 0.0;
        if (whole.negative) {
            whole.negativeValue = static_cast<std::int64_t>(number);
        } else {
            whole.value = static_cast<std::uint64_t>(number);
        }
    }
    return whole;
}

// The lower end is signed and the upper end unsigned, so that one pair can describe every width
// from int8 to uint64. The name is for error messages.
struct IntegerRange {
    std::int64_t min = 0;
    std::uint64_t max = 0;
    const char* name = "";
};

// The range of an integer of the given size and signedness.
IntegerRange RangeOf(int bytes, bool isSigned, const char* name) {
    const int bits = 8 * bytes;
    if (isSigned) {
        // 64 bits are handled apart because the shifts below cannot express them: half would
        // overflow int64 here, and shifting by 64 in the unsigned case is undefined. For one
        // signed byte, half is 128 and the range is -128 to 127.
        if (bits >= 64) {
            return {std::numeric_limits<std::int64_t>::min(),
                    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()), name};
        }
        const std::int64_t half = std::int64_t(1) << (bits - 1);
        return {-half, static_cast<std::uint64_t>(half - 1), name};
    }
    if (bits >= 64) return {0, std::numeric_limits<std::uint64_t>::max(), name};
    return {0, (std::uint64_t(1) << bits) - 1, name};
}

IntegerRange RangeOf(ValueKind kind) {
    const ValueKindTraits& traits = TraitsOf(kind);
    // A kind whose traits are not whole gets the default range, in which 0 is the sole number that
    // fits.
    return traits.whole ? RangeOf(traits.bytes, traits.isSigned, traits.systemName) : IntegerRange{};
}

// The range comes from the width of the enumeration's storage, not from its named values, so a
// number without a name is accepted as long as it fits.
IntegerRange EnumRange(const ValueType& type) { return RangeOf(type.enumBytes, type.enumSigned, "enumeration value"); }

// Stores a whole number that fits into an integer of the given size and signedness.
void StoreInteger(void* at, int bytes, bool isSigned, const Whole& whole) {
    // Both forms are worked out, and isSigned picks the one that is stored. The narrowing casts
    // keep a JSON number's value because Integer and Enum test it with Fits before they call this.
    const std::int64_t asSigned = whole.negative ? whole.negativeValue : static_cast<std::int64_t>(whole.value);
    const std::uint64_t asUnsigned = whole.negative ? static_cast<std::uint64_t>(whole.negativeValue) : whole.value;
    switch (bytes) {
        case 1:
            if (isSigned) *static_cast<std::int8_t*>(at) = static_cast<std::int8_t>(asSigned);
            else *static_cast<std::uint8_t*>(at) = static_cast<std::uint8_t>(asUnsigned);
            break;
        case 2:
            if (isSigned) *static_cast<std::int16_t*>(at) = static_cast<std::int16_t>(asSigned);
            else *static_cast<std::uint16_t*>(at) = static_cast<std::uint16_t>(asUnsigned);
            break;
        case 4:
            if (isSigned) *static_cast<std::int32_t*>(at) = static_cast<std::int32_t>(asSigned);
            else *static_cast<std::uint32_t*>(at) = static_cast<std::uint32_t>(asUnsigned);
            break;
        default:
            if (isSigned) *static_cast<std::int64_t*>(at) = asSigned;
            else *static_cast<std::uint64_t*>(at) = asUnsigned;
            break;
    }
}

// Reads through a pointer of the exact width, so that neighbouring bytes stay out of the value.
// The one-byte types become JSON numbers, not characters.
json LoadInteger(const void* at, int bytes, bool isSigned) {
    switch (bytes) {
        case 1:
            return isSigned ? json(*static_cast<const std::int8_t*>(at)) : json(*static_cast<const std::uint8_t*>(at));
        case 2:
            return isSigned ? json(*static_cast<const std::int16_t*>(at))
                            : json(*static_cast<const std::uint16_t*>(at));
        case 4:
            return isSigned ? json(*static_cast<const std::int32_t*>(at))
                            : json(*static_cast<const std::uint32_t*>(at));
        default:
            return isSigned ? json(*static_cast<const std::int64_t*>(at))
                            : json(*static_cast<const std::uint64_t*>(at));
    }
}

bool Fits(const Whole& whole, const IntegerRange& range) {
    // Each sign needs just one comparison: a negative number is below every max, and a
    // non-negative one is above every min. So -1 fails for an unsigned type because min is 0, and
    // 200 fails for a signed byte because max is 127.
    return whole.negative ? whole.negativeValue >= range.min : whole.value <= range.max;
}

std::string RangeText(const IntegerRange& range) {
    return std::to_string(range.min) + " to " + std::to_string(range.max);
}

// --- Section: writing ---

bool IsSerialised(const FieldInfo& field) { return field.serialized && field.type.kind != ValueKind::Pointer; }

// field.address takes a mutable pointer, so the const is cast away for the writer's sake;
// ValueToJson takes the result as const again.
void* AddressOf(const FieldInfo& field, const void* owner) { return field.address(const_cast<void*>(owner)); }

// A value that may be absent can hold one of its own kind (a record that refers to a record of its
// class), so such values are written and read only this many levels deep: deeper ones are written
// as null, and reading one is an error. Without the limit a self-referring record would recurse
// without end.
constexpr int maxNullableDepth = 10;

json ValueToJson(const ValueType& type, const void* at, const RefWriter& refs, int depth);

json FieldsOf(const TypeInfo& type, const void* object, const RefWriter& refs, int depth) {
    json out = json::object();
    for (const auto& [declaring, field] : type.AllFields()) {
        if (!IsSerialised(*field)) continue;
        // The ordered JSON keeps the keys in the order of AllFields. If a name comes twice, the
        // later field's value replaces the earlier one, which matches the field that FieldReader
        // picks for that key.
        out[field->name] = ValueToJson(field->type, AddressOf(*field, object), refs, depth);
    }
    return out;
}

json ValueToJson(const ValueType& type, const void* at, const RefWriter& refs, int depth) {
    switch (type.kind) {
        case ValueKind::Bool: return *static_cast<const bool*>(at);
        // A character is written as the number of its UTF-16 code unit, so 'A' becomes 65, and
        // FieldReader expects a number back.
        case ValueKind::Char: return static_cast<std::uint32_t>(*static_cast<const char16_t*>(at));
        case ValueKind::Byte:
        case ValueKind::SByte:
        case ValueKind::Int16:
        case ValueKind::UInt16:
        case ValueKind::Int32:
        case ValueKind::UInt32:
        case ValueKind::Int64:
        case ValueKind::UInt64: return LoadInteger(at, TraitsOf(type.kind).bytes, TraitsOf(type.kind).isSigned);
        case ValueKind::Single: return FloatToJson(*static_cast<const float*>(at));
        case ValueKind::Double: return DoubleToJson(*static_cast<const double*>(at));
        case ValueKind::String: return *static_cast<const std::string*>(at);
        case ValueKind::Enum: return LoadInteger(at, type.enumBytes, type.enumSigned);
        case ValueKind::Struct:
            HT_ASSERT(type.structType != nullptr, "JsonFields: a struct field of an unfinalised type registry");
            return FieldsOf(*type.structType, at, refs, depth);
        case ValueKind::List: {
            json out = json::array();
            void* list = const_cast<void*>(at);
            const std::size_t count = type.list.size(list);
            for (std::size_t i = 0; i < count; ++i) {
                // Depth is passed on unchanged, as it is for structs: these end by themselves, and
                // only a nullable value can hold its own kind.
                out.push_back(ValueToJson(*type.element, type.list.element(list, i), refs, depth));
            }
            return out;
        }
        case ValueKind::Nullable: {
            const void* element = type.nullable.get(at);
            // The walk starts at depth 0, so ten nullable values inside one another are written
            // and an eleventh becomes null.
            if (element == nullptr || depth >= maxNullableDepth) return nullptr;
            return ValueToJson(*type.element, element, refs, depth + 1);
        }
        case ValueKind::ObjectRef: {
            const Object* target = type.ref.get(at);
            // A caller that passes no reference writer gets null for each object reference instead
            // of an error.
            if (target == nullptr || !refs) return nullptr;
            return refs(*target);
        }
        case ValueKind::Pointer: return nullptr;
        case ValueKind::Custom: {
            // Stays JSON null when the kind has no toJson.
            json out;
            if (type.custom && type.custom->toJson) type.custom->toJson(at, out);
            return out;
        }
    }
    return nullptr;
}

// --- Section: reading ---

// Reads in two passes: the first only checks (it never touches the object), the second writes,
// and runs only when the first found nothing wrong.
class FieldReader final {
public:
    FieldReader(const RefReader& refReader, const std::string& errorContext, std::vector<std::string>* skippedKeys)
        : refs(refReader), context(errorContext), skipped(skippedKeys) {}

    // Reading goes on after a problem, so one call reports the faults of several fields, in the
    // order of the JSON's keys.
    std::vector<std::string> errors;

    void Fields(const TypeInfo& type, void* object, const json& in, const std::string& path, bool write,
                int depth = 0) {
        if (!in.is_object()) {
            Problem(path, "expected an object of fields");
            return;
        }
        // Pointer fields and those not marked serialized stay out of the map, so a key that names
        // one is treated as unknown.
        std::map<std::string, const FieldInfo*> byName;
        for (const auto& [declaring, field] : type.AllFields()) {
            if (IsSerialised(*field)) byName[field->name] = field;
        }
        // The loop follows the keys of the JSON, not the fields of the type, so a field the JSON
        // leaves out keeps the value it has.
        for (const auto& [key, value] : in.items()) {
            const auto found = byName.find(key);
            if (found == byName.end()) {
                // Without a list for skipped keys an unknown key is an error, and since an error
                // stops the writing pass, one misspelt key leaves the whole object unchanged.
                if (skipped == nullptr) {
                    Problem(path, "unknown field '" + key + "' of '" + type.shortName + "'");
                } else if (!write) {
                    // Noted in the checking pass only, so each key is named once.
                    skipped->push_back(path.empty() ? key : path + "." + key);
                }
                continue;
            }
            const FieldInfo& field = *found->second;
            // The object may be null in the checking pass, because a nested struct is checked with
            // the null address made here, so no field address may be derived from it.
            void* at = write ? AddressOf(field, object) : nullptr;
            Value(field.type, at, value, path.empty() ? key : path + "." + key, write, depth);
        }
    }

private:
    // Builds a message from the parts that are there. Context "Player" and path "items[2].count"
    // give "Player field 'items[2].count': expected a whole number"; with both empty the text
    // stands alone.
    void Problem(const std::string& path, const std::string& text) {
        std::string where = context;
        if (!path.empty()) where += (where.empty() ? "" : " ") + std::string("field '") + path + "'";
        errors.push_back(where.empty() ? text : where + ": " + text);
    }

    // Checks one value and, when write is set, stores it. The address is null in the checking
    // pass, so a case may use it only under write, and a check belongs before that test so that
    // the first pass finds the fault while the object is still untouched.
    void Value(const ValueType& type, void* at, const json& in, const std::string& path, bool write, int depth) {
        switch (type.kind) {
            case ValueKind::Bool:
                if (!in.is_boolean()) return Problem(path, "expected true or false");
                if (write) *static_cast<bool*>(at) = in.get<bool>();
                return;
            case ValueKind::Char: {
                // Integer is used here for its checks alone, with no address. It returns nothing,
                // so an unchanged error count is the sign that the value passed and may be stored
                // as a char16_t.
                const std::size_t before = errors.size();
                Integer(type.kind, nullptr, in, path, false);
                if (write && errors.size() == before)
                    *static_cast<char16_t*>(at) = static_cast<char16_t>(AsWhole(in).value);
                return;
            }
            case ValueKind::Byte:
            case ValueKind::SByte:
            case ValueKind::Int16:
            case ValueKind::UInt16:
            case ValueKind::Int32:
            case ValueKind::UInt32:
            case ValueKind::Int64:
            case ValueKind::UInt64: return Integer(type.kind, at, in, path, write);
            case ValueKind::Single: {
                const std::optional<float> number = FloatFromJson(in);
                if (!number) {
                    // FloatFromJson gives nullopt both for a non-number and for one too large, so
                    // is_number tells them apart: 1e39 is out of range, while the string "fast" is
                    // not a number.
                    return Problem(path, in.is_number() ? "the number " + in.dump() + " is out of the range of a float"
                                                        : std::string("expected a number"));
                }
                if (write) *static_cast<float*>(at) = *number;
                return;
            }
            case ValueKind::Double: {
                const std::optional<double> number = DoubleFromJson(in);
                if (!number) return Problem(path, "expected a number");
                if (write) *static_cast<double*>(at) = *number;
                return;
            }
            case ValueKind::String:
                if (!in.is_string()) return Problem(path, "expected a string");
                if (write) *static_cast<std::string*>(at) = in.get<std::string>();
                return;
            case ValueKind::Enum: return Enum(type, at, in, path, write);
            case ValueKind::Struct:
                HT_ASSERT(type.structType != nullptr, "JsonFields: a struct field of an unfinalised type registry");
                if (!in.is_object()) return Problem(path, "expected an object");
                return Fields(*type.structType, at, in, path, write, depth);
            case ValueKind::List: {
                if (!in.is_array()) return Problem(path, "expected an array");
                if (write) {
                    // A list is replaced as a whole: every element starts from its default.
                    type.list.resize(at, 0);
                    type.list.resize(at, in.size());
                }
                for (std::size_t i = 0; i < in.size(); ++i) {
                    // While checking, the address is null and the object's list still has its old
                    // size, so no element may be asked for; the elements are checked against the
                    // element type alone.
                    void* element = write ? type.list.element(at, i) : nullptr;
                    Value(*type.element, element, in[i], path + "[" + std::to_string(i) + "]", write, depth);
                }
                return;
            }
            case ValueKind::Nullable: {
                // Null is tested before the depth, so the null that ValueToJson puts in place of a
                // value nested too deep can be read back without an error.
                if (in.is_null()) {
                    if (write) type.nullable.reset(at);
                    return;
                }
                if (depth >= maxNullableDepth) {
                    return Problem(path, "nested more than " + std::to_string(maxNullableDepth) + " levels deep");
                }
                // Written anew from its default, as a list is.
                if (write) type.nullable.reset(at);
                void* element = write ? type.nullable.emplace(at) : nullptr;
                // The path stays as it is, since the wrapper has no name of its own in the JSON;
                // only the depth grows.
                return Value(*type.element, element, in, path, write, depth + 1);
            }
            case ValueKind::ObjectRef: return Reference(type, at, in, path, write);
            case ValueKind::Pointer: return Problem(path, "a plain pointer is not part of the serialised form");
            case ValueKind::Custom: {
                // A custom kind without handlers accepts whatever the JSON holds and stores
                // nothing.
                if (!type.custom) return;
                // The checking pass asks the kind's own check, when it has one; only the writing
                // pass converts.
                std::string error;
                if (!write && type.custom->check) error = type.custom->check(in);
                if (write && type.custom->fromJson) error = type.custom->fromJson(at, in);
                if (!error.empty()) Problem(path, error);
                return;
            }
        }
    }

    void Integer(ValueKind kind, void* at, const json& in, const std::string& path, bool write) {
        const IntegerRange range = RangeOf(kind);
        const Whole whole = AsWhole(in);
        if (whole.status == WholeStatus::NotWhole) return Problem(path, "expected a whole number");
        // For an unsigned byte the value 300 is whole but above 255, so it is refused here;
        // StoreInteger would otherwise cut it to 44.
        if (whole.status == WholeStatus::TooLarge || !Fits(whole, range)) {
            return Problem(path,
                           "the value " + in.dump() + " does not fit a " + range.name + " (" + RangeText(range) + ")");
        }
        if (write) StoreInteger(at, TraitsOf(kind).bytes, TraitsOf(kind).isSigned, whole);
    }

    void Enum(const ValueType& type, void* at, const json& in, const std::string& path, bool write) {
        const std::string enumName = type.enumType != nullptr ? type.enumType->shortName : std::string("enumeration");
        Whole whole;
        if (in.is_string()) {
            const EnumValue* named =
                type.enumType != nullptr ? type.enumType->FindEnumValue(in.get<std::string>()) : nullptr;
            if (named == nullptr) return Problem(path, "'" + in.get<std::string>() + "' is not a value of " + enumName);
            whole.status = WholeStatus::Ok;
            // An unsigned enumeration may have a value that is held as a negative number. It is
            // then taken by its bits: -1 becomes 2^64 - 1, of which StoreInteger keeps as many low
            // bytes as the enumeration has.
            whole.negative = named->value < 0 && type.enumSigned;
            if (whole.negative) {
                whole.negativeValue = named->value;
            } else {
                whole.value = static_cast<std::uint64_t>(named->value);
            }
        } else {
            whole = AsWhole(in);
            if (whole.status == WholeStatus::NotWhole) {
                return Problem(path, "expected a number or a value name of " + enumName);
            }
            const IntegerRange range = EnumRange(type);
            if (whole.status == WholeStatus::TooLarge || !Fits(whole, range)) {
                return Problem(path,
                               "the value " + in.dump() + " does not fit " + enumName + " (" + RangeText(range) + ")");
            }
        }
        if (write) StoreInteger(at, type.enumBytes, type.enumSigned, whole);
    }

    void Reference(const ValueType& type, void* at, const json& in, const std::string& path, bool write) {
        if (in.is_null()) {
            if (write) type.ref.set(at, nullptr);
            return;
        }
        if (!refs) return Problem(path, "references to objects are not allowed here");
        // The callback runs in both passes, so it is asked twice about the same reference and
        // should give the same answer each time. A null target with no error is stored as null.
        const RefReadResult read = refs(in);
        if (!read.error.empty()) return Problem(path, read.error);
        Object* target = Adapt(type, read.target);
        // A null accepts function means the field takes any object.
        if (target != nullptr && type.ref.accepts != nullptr && !type.ref.accepts(target)) {
            const std::string wanted =
                type.refType != nullptr ? type.refType->shortName : std::string("the field's type");
            return Problem(path, "the reference " + in.dump() + " is not a " + wanted);
        }
        if (write) type.ref.set(at, target);
    }

    // A reference to a game object fills a component field with its first component of that
    // type, and a reference to a component fills a game object field with its object.
    static Object* Adapt(const ValueType& type, Object* target) {
        // A target that already suits the field is kept, so the search for a related object starts
        // only when the direct one does not fit.
        if (target == nullptr || type.ref.accepts == nullptr || type.ref.accepts(target)) return target;
        if (auto* object = dynamic_cast<GameObject*>(target)) {
            for (const auto& component : object->components()) {
                if (type.ref.accepts(component.get())) return component.get();
            }
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            if (type.ref.accepts(&component->gameObject())) return &component->gameObject();
        }
        // Nothing suitable was found. The unsuitable target goes back as it is, so that the
        // accepts test in Reference fails and names the wrong type; returning null would clear the
        // field without a word.
        return target;
    }

    // Both references point at the arguments of FieldsFromJson, so a reader must not outlive the
    // call that made it.
    const RefReader& refs;
    const std::string& context;
    std::vector<std::string>* skipped;
};

// Accepts every event; remembers the first parse error.
struct ParseErrorFinder {
    std::string message;
    // Returning true tells the parser to go on; false, as parse_error returns, ends the parse.
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(json::number_integer_t) { return true; }
    bool number_unsigned(json::number_unsigned_t) { return true; }
    bool number_float(json::number_float_t, const json::string_t&) { return true; }
    bool string(json::string_t&) { return true; }
    bool binary(json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(json::string_t&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    bool parse_error(std::size_t, const std::string&, const json::exception& error) {
        // The rfind with position 0 tests only the start of the message, so a "] " further on in a
        // message without the tag is not taken for its end.
        message = error.what();
        // Drop the library's "[json.exception.parse_error.101] " tag.
        if (const auto close = message.find("] ");
            message.rfind("[json.exception", 0) == 0 && close != std::string::npos) {
            message.erase(0, close + 2);
        }
        return false;
    }
};

}  // namespace

// --- Section: public operations ---

json FieldsToJson(const TypeInfo& type, const Reflectable* object, const RefWriter& refs) {
    // A pointer to a class derived from Reflectable selects this overload, because a conversion to
    // a base ranks above one to void. Field addresses are thus reckoned from the Reflectable part,
    // and FieldsFromJson has a matching pair so that both directions agree.
    return FieldsOf(type, static_cast<const void*>(object), refs, 0);
}

json FieldsToJson(const TypeInfo& type, const void* object, const RefWriter& refs) {
    return FieldsOf(type, object, refs, 0);
}

std::vector<std::string> FieldsFromJson(const TypeInfo& type, Reflectable* object, const json& in,
                                        const RefReader& refs, const std::string& errorContext,
                                        std::vector<std::string>* skippedKeys) {
    return FieldsFromJson(type, static_cast<void*>(object), in, refs, errorContext, skippedKeys);
}

std::vector<std::string> FieldsFromJson(const TypeInfo& type, void* object, const json& in, const RefReader& refs,
                                        const std::string& errorContext, std::vector<std::string>* skippedKeys) {
    FieldReader reader(refs, errorContext, skippedKeys);
    reader.Fields(type, object, in, "", false);
    // The second pass repeats the walk with real addresses. An empty result means that both passes
    // found nothing wrong.
    if (reader.errors.empty()) reader.Fields(type, object, in, "", true);
    // The move is needed because a member of a local object is not moved by itself on return; the
    // list would be copied.
    return std::move(reader.errors);
}

// An indent of -1 puts everything on one line, and false leaves non-ASCII text as UTF-8. With
// replace, invalid UTF-8 becomes the replacement character, where the default handler would throw.
std::string WriteCompact(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
    // Storing the float's own widened value would print 0.1f as 0.10000000149011612; this double
    // prints as 0.1.
    return ShortestAsDouble(value);
}

json DoubleToJson(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0.0 ? "Infinity" : "-Infinity";
    return value;
}

std::optional<float> FloatFromJson(const json& value) {
    if (const std::optional<double> special = SpecialNumber(value)) return static_cast<float>(*special);
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    // Beyond FLT_MAX by less than half a unit in the last place still rounds to FLT_MAX.
    const double limit = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
    // The limit is 2^128 - 2^103, halfway between FLT_MAX and the next step, and is itself refused
    // because a tie there rounds to infinity. The negated comparison refuses NaN as well.
    if (!(std::fabs(number) < limit)) return std::nullopt;
    // FLT_MAX itself depends on this line: its shortest text, 3.4028235e+38, reads as a double
    // slightly above it.
    if (std::fabs(number) > static_cast<double>(FLT_MAX)) return number > 0.0 ? FLT_MAX : -FLT_MAX;
    return FloatFromDouble(number);
}

std::optional<double> DoubleFromJson(const json& value) {
    if (const std::optional<double> special = SpecialNumber(value)) return special;
    if (!value.is_number()) return std::nullopt;
    // Integers are accepted too, but one beyond 2^53 may be rounded to the nearest double without
    // an error.
    return value.get<double>();
}

JsonParseResult ParseJson(std::string_view text) {
    JsonParseResult result;
    // With exceptions turned off, a failed parse gives a discarded value and no reason, so only
    // then is the text parsed a second time, with ParseErrorFinder, to get the message.
    result.value = json::parse(text, nullptr, false);
    if (!result.value.is_discarded()) return result;
    ParseErrorFinder finder;
    json::sax_parse(text, &finder);
    result.error = finder.message.empty() ? std::string("not valid JSON") : "not valid JSON: " + finder.message;
    // The discarded value is replaced by null. The valid text "null" gives the same value, so a
    // caller has to look at error to tell failure from success.
    result.value = nullptr;
    return result;
}

}  // namespace Engine
