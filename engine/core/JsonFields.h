#pragma once

// The JSON form of an object's serialised fields, driven by its TypeInfo. Scenes, templates,
// settings assets and the balance text all use it, so a value written here reads back the same:
//   - bool as true/false; the integer kinds as numbers (reading checks that the value fits);
//   - float and double as numbers in their shortest round-trip form, so they come back bit for
//     bit; NaN and the infinities, which JSON lacks, as the strings "NaN", "Infinity", "-Infinity";
//   - strings as strings; an enumeration as its number (reading also takes a value name);
//   - a struct as a nested object of its fields; a list as an array;
//   - a value that may be absent (std::shared_ptr) as null or its value, at most 10 such levels
//     deep (a record that refers to its own class is cut off there: written as null, and a deeper
//     value read is an error);
//   - a reference to an engine object through a RefWriter / RefReader pair chosen by the caller
//     (a scene writes {"ref": localId}); null is none;
//   - a custom kind through its own CustomOps.
// Fields of the whole base chain are written base first, in declaration order. Fields marked not
// serialised and plain pointers are not part of the form.
//
// Reading never throws and never half-applies: every problem is collected as a message naming the
// caller's context and the field path ("Scenes/Main.json: object 'Root' component 'Windows' field
// 'delay': expected a number"), and when there is any, the object is left as it was. (A custom kind
// is checked in the first pass through its CustomOps::check, as the asset kinds are; a kind without
// one reports its conversion's error from the writing pass, after other fields were written.)

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Fwd.h"
#include "engine/reflect/Fwd.h"

namespace Engine {

// The JSON of a reference to a live target, e.g. {"ref": 4}.
using RefWriter = std::function<nlohmann::ordered_json(const Object& target)>;

struct RefReadResult {
    Object* target = nullptr;   // none when the reference names nothing
    std::string error;          // the problem, without the place; empty when resolved
};
// Resolves a reference value that is not null.
using RefReader = std::function<RefReadResult(const nlohmann::ordered_json& value)>;

// - object: for a class, the object itself (its Reflectable base); for a struct, the struct value.
// - refs: writes references; without one, every reference is written as null.
[[nodiscard]] nlohmann::ordered_json FieldsToJson(const TypeInfo& type, const Reflectable* object,
                                                  const RefWriter& refs = {});
[[nodiscard]] nlohmann::ordered_json FieldsToJson(const TypeInfo& type, const void* object, const RefWriter& refs = {});

// Overwrites only the fields json names. Returns every problem found, each starting with
// errorContext (may be empty); empty when the fields were applied. Without a RefReader, any
// reference that is not null is a problem. A key that names no serialised field is a problem,
// unless skippedKeys is given: then it is left out, the other keys are applied, and its path
// ("speed", "upgrade.level", "upgrades[1].cost") is appended to skippedKeys.
[[nodiscard]] std::vector<std::string> FieldsFromJson(const TypeInfo& type, Reflectable* object,
                                                      const nlohmann::ordered_json& json, const RefReader& refs,
                                                      const std::string& errorContext,
                                                      std::vector<std::string>* skippedKeys = nullptr);
[[nodiscard]] std::vector<std::string> FieldsFromJson(const TypeInfo& type, void* object,
                                                      const nlohmann::ordered_json& json, const RefReader& refs,
                                                      const std::string& errorContext,
                                                      std::vector<std::string>* skippedKeys = nullptr);

// One-line compact text; invalid UTF-8 in strings is replaced rather than thrown on.
[[nodiscard]] std::string WriteCompact(const nlohmann::ordered_json& json);

// Single values in the same form, for other readers of this format (scene transforms).
[[nodiscard]] nlohmann::ordered_json FloatToJson(float value);
[[nodiscard]] nlohmann::ordered_json DoubleToJson(double value);
// A number, or one of the strings "NaN", "Infinity", "-Infinity"; none for anything else and
// for a number beyond the float range.
[[nodiscard]] std::optional<float> FloatFromJson(const nlohmann::ordered_json& value);
[[nodiscard]] std::optional<double> DoubleFromJson(const nlohmann::ordered_json& value);

// Parses text without throwing; on failure, error says where ("parse error at line 3, column 5: ...").
// NOLINTNEXTLINE(bugprone-exception-escape): the JSON library's value declares its own moves noexcept.
struct JsonParseResult {
    nlohmann::ordered_json value;
    std::string error;
    [[nodiscard]] bool ok() const noexcept { return error.empty(); }
};
[[nodiscard]] JsonParseResult ParseJson(std::string_view text);

}  // namespace Engine
