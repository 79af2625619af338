#include "foundation/ReflectionNames.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/reflect/Registration.h"
#include "engine/reflect/ValueTraits.h"

namespace {

namespace RU = HalvernTools::ReflectionUtils;

enum class Phase : std::int32_t { A = 0 };
enum class Unlisted : std::int32_t { B = 0 };
struct Spot {
    std::int32_t x = 0;
};
struct Unknown {
    std::int32_t y = 0;
};

// A record with a field of every kind the names tell apart.
struct Record {
    float weight = 0.0f;
    std::string text;
    Phase phase = Phase::A;
    Spot spot;
    std::vector<std::int32_t> counts;
    std::shared_ptr<Spot> maybe;
    std::any anything;
};

// One function names a value's type for the developer tools (short and full names) and for the save
// file's schema (full names without type arguments), so the two cannot drift apart. Faults caught: a kind
// named one way for the tools and another for the save, a list's element or a nullable's element
// written into the schema, an unregistered type's fallback name without its namespace.
TEST(ReflectionNames, EveryKindIsNamedInTheShortTheFullAndTheSchemasForm) {
    Engine::TypeRegistry registry;
    registry.Enum<Phase>("Phase", "Test.Phase", {{"A", Phase::A}});
    registry.Struct<Spot>("Spot", "Test.Outer+Spot").Field("x", &Spot::x);
    registry.Struct<Record>("Record", "Test.Record")
        .Field(HT_MEMBER(Record, weight))
        .Field(HT_MEMBER(Record, text))
        .Field(HT_MEMBER(Record, phase))
        .Field(HT_MEMBER(Record, spot))
        .Field(HT_MEMBER(Record, counts))
        .Field(HT_MEMBER(Record, maybe))
        .Field(HT_MEMBER(Record, anything));
    registry.Finalize();
    const auto field = [&registry](const std::string& name) {
        for (const Engine::FieldInfo& info : registry.Get<Record>().fields) {
            if (info.name == name) return info.type;
        }
        return Engine::ValueType{};
    };
    struct Case {
        const char* what;
        Engine::ValueType type;
        const char* shortName;
        const char* fullName;
        const char* schemaName;   // the full name without type arguments
    };
    const Case cases[] = {
        {"a number", field("weight"), "Single", "System.Single", "System.Single"},
        {"a string", field("text"), "String", "System.String", "System.String"},
        {"an enumeration", field("phase"), "Phase", "Test.Phase", "Test.Phase"},
        {"a nested record", field("spot"), "Spot", "Test.Outer+Spot", "Test.Outer+Spot"},
        {"a list", field("counts"), "List`1", "System.Collections.Generic.List`1[System.Int32]",
         "System.Collections.Generic.List`1"},
        {"a nullable record", field("maybe"), "Spot", "Test.Outer+Spot", "System.Object"},
        {"any value", field("anything"), "Object", "System.Object", "System.Object"},
        {"an unregistered enumeration", Engine::ValueTraits<Unlisted>::Describe(), "Enum", "System.Enum",
         "System.Enum"},
        {"an unregistered record", Engine::ValueTraits<Unknown>::Describe(), "ValueType", "System.ValueType",
         "System.ValueType"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RU::ValueTypeName(c.type, false), c.shortName);
        EXPECT_EQ(RU::ValueTypeName(c.type, true), c.fullName);
        EXPECT_EQ(RU::ValueTypeName(c.type, true, false), c.schemaName);
    }
}

}  // namespace
