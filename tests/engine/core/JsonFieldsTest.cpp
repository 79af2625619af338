
/*
 * Checks the conversion of reflected objects to JSON and back. The fixture registers sample types
 * in a TypeRegistry and finalises it; FieldsToJson and FieldsFromJson then walk an object's fields
 * through its TypeInfo, with ParseJson and WriteCompact handling the text. Reading returns a list
 * of problems, empty on success, and a read with any problem leaves the target as it was. The
 * later tests use registries of their own for object references, for nullable and self-referring
 * values, and for the abort when a registry was never finalised.
 */
#include "engine/core/JsonFields.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Registration.h"
#include "engine/runtime/EngineTypes.h"

namespace {

using Engine::FieldsFromJson;
using Engine::FieldsToJson;
using Engine::ParseJson;
using Engine::WriteCompact;
using json = nlohmann::ordered_json;
using testing::ElementsAre;
using testing::HasSubstr;

// The values have a gap on purpose of the tests: Angry is 5 and not 2, so a writer that used the
// position in the list instead of the value would be caught.
enum class Mood : std::int32_t { Calm = 0, Happy = 1, Angry = 5 };
// The one-byte underlying type sets the accepted range: 200 would not fit a signed byte, and 256
// has to be refused.
enum class Tint : std::uint8_t { Light = 0, Dark = 200 };

// A value kind with its own text form: "tag:" followed by the text.
struct Tagged {
    std::string text;
};

// The default of x is not zero, so a test can tell an element that started from its defaults from
// one that was merely zeroed.
struct Inner {
    float x = 1.0f;
    std::vector<int> values;
};

// One field for each value kind the conversion is tested with. A new field also needs a Field call
// in the fixture below, or it is neither written nor read.
class AllKinds final : public Engine::Reflectable {
public:
    bool flag = false;
    std::uint8_t byte = 0;
    std::int8_t sbyte = 0;
    char16_t unit = 0;
    std::int16_t i16 = 0;
    std::uint16_t u16 = 0;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    float f = 0.0f;
    double d = 0.0;
    std::string s;
    Mood mood = Mood::Calm;
    Tint shade = Tint::Light;
    Inner inner;
    std::vector<Inner> inners;
    std::vector<std::string> names;
    Tagged tagged;
    Engine::Vector3 where;
    // Registered with false as the last argument: it is left out when writing, and naming it when
    // reading counts as an unknown field.
    int hidden = 0;
};

// Base and Derived each have one field with a different default, so the written text shows whose
// field came first.
class Base : public Engine::Reflectable {
public:
    int a = 1;
};

class Derived final : public Base {
public:
    int b = 2;
};

}  // namespace

// The specialisation has to stand in a namespace that encloses Engine's template, hence the break
// in the unnamed namespace, and before the fixture registers a Tagged field, since a
// specialisation must be declared before its first use.
template <>
struct Engine::CustomValue<Tagged> {
    static constexpr bool defined = true;
    // The functions work on void pointers, so the conversion code can call them without knowing
    // Tagged. Both casts rely on the pointer really being to a Tagged, which holds as long as the
    // ops are used for fields of that type.
    static Engine::CustomOps Ops() {
        Engine::CustomOps ops;
        ops.typeName = "Tagged";
        ops.toJson = [](const void* value, json& out) { out = "tag:" + static_cast<const Tagged*>(value)->text; };
        // Returns an empty string on success and the problem otherwise; the caller puts the source
        // and field path in front of it. The target is written after the check, so a refused text
        // leaves it unchanged.
        ops.fromJson = [](void* value, const json& in) -> std::string {
            // The type test comes first because get<std::string>() throws on anything but a
            // string. Searching backwards from position 0 can match at the very start only, which
            // makes rfind a prefix test.
            if (!in.is_string() || in.get<std::string>().rfind("tag:", 0) != 0)
                return "expected a text starting with tag:";
            // Drops the four characters of "tag:", so "tag:custom" gives "custom" and a bare
            // "tag:" gives an empty text.
            static_cast<Tagged*>(value)->text = in.get<std::string>().substr(4);
            return {};
        };
        return ops;
    }
};

namespace {

// Gives every test its own finalised registry, so no test depends on what another one registered.
class JsonFields : public testing::Test {
protected:
    // The engine types supply Vector3 for the field "where". Finalize comes last because it is the
    // step that links struct fields, such as inner, to the description of their struct; using them
    // without it aborts, as the death test at the end shows.
    JsonFields() {
        Engine::RegisterEngineTypes(registry);
        registry.Enum<Mood>("Mood", "Tests.Mood",
                            {{"Calm", Mood::Calm}, {"Happy", Mood::Happy}, {"Angry", Mood::Angry}});
        registry.Enum<Tint>("Tint", "Tests.Tint", {{"Light", Tint::Light}, {"Dark", Tint::Dark}});
        registry.Struct<Inner>("Inner", "Tests.Inner").Field("x", &Inner::x).Field("values", &Inner::values);
        registry.Class<AllKinds>("AllKinds", "Tests.AllKinds")
            .Field("flag", &AllKinds::flag)
            .Field("byte", &AllKinds::byte)
            .Field("sbyte", &AllKinds::sbyte)
            .Field("unit", &AllKinds::unit)
            .Field("i16", &AllKinds::i16)
            .Field("u16", &AllKinds::u16)
            .Field("i32", &AllKinds::i32)
            .Field("u32", &AllKinds::u32)
            .Field("i64", &AllKinds::i64)
            .Field("u64", &AllKinds::u64)
            .Field("f", &AllKinds::f)
            .Field("d", &AllKinds::d)
            .Field("s", &AllKinds::s)
            .Field("mood", &AllKinds::mood)
            .Field("shade", &AllKinds::shade)
            .Field("inner", &AllKinds::inner)
            .Field("inners", &AllKinds::inners)
            .Field("names", &AllKinds::names)
            .Field("tagged", &AllKinds::tagged)
            .Field("where", &AllKinds::where)
            .Field("hidden", &AllKinds::hidden, false);
        registry.Class<Base>("Base", "Tests.Base").Field("a", &Base::a);
        // Naming Base as the second type argument is what makes its fields part of Derived's
        // description.
        registry.Class<Derived, Base>("Derived", "Tests.Derived").Field("b", &Derived::b);
        registry.Finalize();
    }

    const Engine::TypeInfo& Type() const { return registry.Get<AllKinds>(); }

    // Writes to compact text and reads that back into a fresh object, as files do.
    AllKinds RoundTrip(const AllKinds& original) const {
        const std::string text = WriteCompact(FieldsToJson(Type(), &original));
        const Engine::JsonParseResult parsed = ParseJson(text);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        AllKinds copy;
        // This has to be EXPECT and not ASSERT: the ASSERT macros return without a value, which
        // does not compile in a function that returns an object.
        EXPECT_THAT(FieldsFromJson(Type(), &copy, parsed.value, {}, "test"), testing::IsEmpty()) << text;
        return copy;
    }

    // Returns the problems instead of checking them, so both good and bad input can go through it.
    // The source text passed here is the prefix that the tests of whole messages expect, so the
    // two must change together.
    std::vector<std::string> Read(AllKinds& target, const std::string& text) const {
        const Engine::JsonParseResult parsed = ParseJson(text);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        return FieldsFromJson(Type(), &target, parsed.value, {},
                              "Scenes/Main.json: object 'Root' component 'AllKinds'");
    }

    Engine::TypeRegistry registry;
};

// Comparing bits is stricter than ==, which takes -0 for 0 and finds a NaN unequal to itself. The
// memcpy reads the representation without breaking the aliasing rules.
std::uint32_t BitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// The inverse of BitsOf, used to build values such as denormals from their exact bit pattern.
float FloatFromBits(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

std::uint64_t BitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Integers sit at the ends of their ranges, where a detour through a narrower type or a double
// would show: a double cannot hold the largest 64-bit value exactly. The strings hold a two-byte
// UTF-8 character, quotes and a line break, which need escaping or care in the text.
TEST_F(JsonFields, EveryKindRoundTripsThroughText) {
    AllKinds original;
    original.flag = true;
    original.byte = 255;
    original.sbyte = -128;
    original.unit = u'\xe9';
    original.i16 = -32768;
    original.u16 = 65535;
    original.i32 = std::numeric_limits<std::int32_t>::min();
    original.u32 = std::numeric_limits<std::uint32_t>::max();
    original.i64 = std::numeric_limits<std::int64_t>::min();
    original.u64 = std::numeric_limits<std::uint64_t>::max();
    original.f = 0.1f;
    original.d = 1.0 / 3.0;
    original.s = "h\xc3\xa9llo \"quoted\"\n";
    original.mood = Mood::Angry;
    original.shade = Tint::Dark;
    original.inner = {2.5f, {1, -2, 3}};
    // An element with an empty list beside one with a value checks that elements do not share or
    // inherit contents.
    original.inners = {{0.25f, {}}, {-1.0f, {7}}};
    original.names = {"a", "", "c"};
    original.tagged.text = "custom";
    original.where = {1.0f, -0.0f, 3.5f};

    const AllKinds copy = RoundTrip(original);
    EXPECT_TRUE(copy.flag);
    EXPECT_EQ(copy.byte, 255);
    EXPECT_EQ(copy.sbyte, -128);
    EXPECT_EQ(copy.unit, u'\xe9');
    EXPECT_EQ(copy.i16, -32768);
    EXPECT_EQ(copy.u16, 65535);
    EXPECT_EQ(copy.i32, original.i32);
    EXPECT_EQ(copy.u32, original.u32);
    EXPECT_EQ(copy.i64, original.i64);
    EXPECT_EQ(copy.u64, original.u64);
    EXPECT_EQ(BitsOf(copy.f), BitsOf(original.f));
    EXPECT_EQ(BitsOf(copy.d), BitsOf(original.d));
    EXPECT_EQ(copy.s, original.s);
    EXPECT_EQ(copy.mood, Mood::Angry);
    EXPECT_EQ(copy.shade, Tint::Dark);
    EXPECT_EQ(copy.inner.x, 2.5f);
    EXPECT_THAT(copy.inner.values, ElementsAre(1, -2, 3));
    ASSERT_EQ(copy.inners.size(), 2u);
    EXPECT_EQ(copy.inners[1].x, -1.0f);
    EXPECT_THAT(copy.inners[1].values, ElementsAre(7));
    EXPECT_THAT(copy.names, ElementsAre("a", "", "c"));
    EXPECT_EQ(copy.tagged.text, "custom");
    // Tested by bits, since == would also accept a zero that lost its sign.
    EXPECT_EQ(BitsOf(copy.where.y), BitsOf(-0.0f));
    // Writing the copy gives the same text again.
    EXPECT_EQ(WriteCompact(FieldsToJson(Type(), &copy)), WriteCompact(FieldsToJson(Type(), &original)));
}

TEST_F(JsonFields, FloatsRoundTripBitForBit) {
    const std::uint32_t patterns[] = {
        0x00000000u,   // 0
        0x80000000u,   // -0
        0x00000001u,   // smallest denormal
        0x007fffffu,   // largest denormal
        0x00800000u,   // FLT_MIN
        0x7f7fffffu,   // FLT_MAX
        0xff7fffffu,   // -FLT_MAX
        0x3dcccccdu,   // 0.1
        0x3eaaaaabu,   // 1/3
        0x15ae43fdu,   // its shortest text read as a double rounds to a neighbour
        0x95ae43fdu,
        0x7f800000u,   // infinity
        0xff800000u,   // -infinity
    };
    for (const std::uint32_t bits : patterns) {
        SCOPED_TRACE(testing::Message() << std::hex << "bits 0x" << bits);
        AllKinds original;
        original.f = FloatFromBits(bits);
        // A failure here means the text had too few digits or was rounded twice, once to double
        // and again to float, which can end on a neighbouring float.
        EXPECT_EQ(BitsOf(RoundTrip(original).f), bits);
    }
    // NaN is tested with isnan and not by bits: it travels as the text "NaN", which carries no
    // sign or payload.
    AllKinds nan;
    nan.f = std::numeric_limits<float>::quiet_NaN();
    nan.d = std::numeric_limits<double>::quiet_NaN();
    const AllKinds nanCopy = RoundTrip(nan);
    EXPECT_TRUE(std::isnan(nanCopy.f));
    EXPECT_TRUE(std::isnan(nanCopy.d));

    // The second value is the smallest denormal double. Together with DBL_MAX and the infinities
    // it covers both ends of the range.
    const double doubles[] = {-0.0,
                              4.9406564584124654e-324,
                              DBL_MIN,
                              DBL_MAX,
                              0.1,
                              1e300,
                              -1e-300,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (const double value : doubles) {
        SCOPED_TRACE(testing::Message() << "double " << value);
        AllKinds original;
        original.d = value;
        EXPECT_EQ(BitsOf(RoundTrip(original).d), BitsOf(value));
    }
}

// Widening 0.1f to a double and writing that would give 0.10000000149011612; the short form has
// just the digits needed to get the same float back. JSON has no literal for NaN or the
// infinities, so these become strings, and whole values keep ".0" to stay recognisable as floats.
TEST_F(JsonFields, FloatsAreWrittenInTheirShortestForm) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{0.1f, "0.1"},
                          {1.0f, "1.0"},
                          {-0.0f, "-0.0"},
                          {0.3f, "0.3"},
                          {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
                          {std::numeric_limits<float>::infinity(), "\"Infinity\""},
                          {-std::numeric_limits<float>::infinity(), "\"-Infinity\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WriteCompact(Engine::FloatToJson(c.value)), c.text);
    }
    const Engine::Vector3 vector{1.0f, 0.5f, -2.25f};
    EXPECT_EQ(WriteCompact(FieldsToJson(registry.Get<Engine::Vector3>(), &vector)), R"({"x":1.0,"y":0.5,"z":-2.25})");
}

TEST_F(JsonFields, IntegersAreRangeChecked) {
    struct Case {
        const char* text;
        const char* error;   // empty: accepted
    };
    // Most rows sit at a limit or one step past it: 255 fits a Byte and 256 does not. A number
    // with a fraction part of zero, 3.0, counts as whole, while 1.5 and the string "3" do not. The
    // value 9223372036854775808 is one more than an Int64 holds but would fit a UInt64, so the
    // check must not cast first and wrap to a negative number. Enums take the range of their
    // underlying type, and 200 is accepted for the one-byte Tint.
    const Case cases[] = {
        {R"({"byte": 255})", ""},
        {R"({"byte": 256})", "field 'byte': the value 256 does not fit a Byte (0 to 255)"},
        {R"({"byte": -1})", "field 'byte': the value -1 does not fit a Byte"},
        {R"({"sbyte": -128})", ""},
        {R"({"sbyte": 128})", "does not fit a SByte (-128 to 127)"},
        {R"({"unit": 65536})", "does not fit a Char"},
        {R"({"i16": -32769})", "does not fit a Int16"},
        {R"({"u16": 65536})", "does not fit a UInt16"},
        {R"({"i32": 2147483648})", "does not fit a Int32"},
        {R"({"i32": 3.0})", ""},
        {R"({"i32": 1.5})", "field 'i32': expected a whole number"},
        {R"({"i32": "3"})", "field 'i32': expected a whole number"},
        {R"({"u32": -1})", "does not fit a UInt32"},
        {R"({"u32": 4294967296})", "does not fit a UInt32"},
        {R"({"i64": -9223372036854775808})", ""},
        {R"({"i64": 9223372036854775808})", "does not fit a Int64"},
        {R"({"u64": 18446744073709551615})", ""},
        {R"({"u64": -1})", "does not fit a UInt64"},
        {R"({"u64": 1e30})", "does not fit a UInt64"},
        {R"({"shade": 200})", ""},
        {R"({"shade": 256})", "field 'shade': the value 256 does not fit Tint (0 to 255)"},
        {R"({"mood": 2147483648})", "does not fit Mood"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AllKinds target;
        const std::vector<std::string> errors = Read(target, c.text);
        // The text is turned into a std::string to test for emptiness; the rejected rows must give
        // exactly one problem.
        if (std::string(c.error).empty()) {
            EXPECT_THAT(errors, testing::IsEmpty());
        } else {
            EXPECT_THAT(errors, ElementsAre(HasSubstr(c.error)));
        }
    }
    // The table above proves acceptance alone; this read proves that the extreme values also
    // arrive unchanged.
    AllKinds edges;
    ASSERT_THAT(Read(edges, R"({"i64": -9223372036854775808, "u64": 18446744073709551615, "shade": 200, "i32": 3.0})"),
                testing::IsEmpty());
    EXPECT_EQ(edges.i64, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(edges.u64, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(edges.shade, Tint::Dark);
    EXPECT_EQ(edges.i32, 3);
}

// Whole messages are compared here, because someone fixing a data file has nothing else to find
// the place by. Paths join struct members with a dot and list elements with an index from 0, so
// the second element's x is inners[1].x.
TEST_F(JsonFields, ProblemsNameTheSourceAndTheFieldPath) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Must equal the source text that Read passes in.
    const std::string place = "Scenes/Main.json: object 'Root' component 'AllKinds'";
    const Case cases[] = {
        {R"({"flag": 1})", " field 'flag': expected true or false"},
        {R"({"s": 5})", " field 's': expected a string"},
        {R"({"f": "fast"})", " field 'f': expected a number"},
        {R"({"f": 1e39})", " field 'f': the number 1e+39 is out of the range of a float"},
        {R"({"d": null})", " field 'd': expected a number"},
        {R"({"inner": 3})", " field 'inner': expected an object"},
        {R"({"inners": {}})", " field 'inners': expected an array"},
        {R"({"inners": [{"x": 1}, {"x": "a"}]})", " field 'inners[1].x': expected a number"},
        {R"({"inner": {"values": [1, 2.5]}})", " field 'inner.values[1]': expected a whole number"},
        {R"({"mood": "Sad"})", " field 'mood': 'Sad' is not a value of Mood"},
        {R"({"mood": true})", " field 'mood': expected a number or a value name of Mood"},
        {R"({"tagged": "plain"})", " field 'tagged': expected a text starting with tag:"},
        {R"({"nope": 1})", ": unknown field 'nope' of 'AllKinds'"},
        {R"({"hidden": 1})", ": unknown field 'hidden' of 'AllKinds'"},
        {R"({"inner": {"zz": 1}})", " field 'inner': unknown field 'zz' of 'Inner'"},
        {R"({"where": [1, 2, 3]})", " field 'where': expected an object"},
        {R"([1])", ": expected an object of fields"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AllKinds target;
        // The expected text begins with a space when a field is named and with a colon when the
        // problem concerns the component as a whole, so it can be appended to the place directly.
        // An unknown key inside a struct is reported under the path of that struct.
        EXPECT_THAT(Read(target, c.text), ElementsAre(place + c.error));
    }
}

TEST_F(JsonFields, ReadingOverwritesOnlyTheNamedFieldsAndNothingOnAnError) {
    AllKinds target;
    target.i32 = 4;
    target.s = "kept";
    // Three elements, none with the default x, so that both a merge into the old list and a reused
    // first element would be noticed.
    target.inners = {{5.0f, {1}}, {6.0f, {2}}, {7.0f, {3}}};
    ASSERT_THAT(Read(target, R"({"i32": 7, "inners": [{"values": [9]}]})"), testing::IsEmpty());
    EXPECT_EQ(target.i32, 7);
    EXPECT_EQ(target.s, "kept");
    // A list is replaced as a whole; its elements start from their defaults.
    ASSERT_EQ(target.inners.size(), 1u);
    EXPECT_EQ(target.inners[0].x, 1.0f);
    EXPECT_THAT(target.inners[0].values, ElementsAre(9));

    // Two problems: both reported, and the valid field before them is not applied either.
    const std::vector<std::string> errors = Read(target, R"({"i32": 1, "byte": 300, "s": false})");
    // 300 does not fit the byte and false is not a string. The read goes on after the first
    // problem to collect the second, and i32 stays 7 although its new value 1 was valid, so
    // nothing may be stored until all fields have passed.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(target.i32, 7);
    EXPECT_EQ(target.s, "kept");
}

// With a list to put them in, unknown keys stop being problems: their full paths are collected and
// the rest of the read goes on. Real problems still count, as the last row shows: "old" is listed,
// yet the wrong type of "s" keeps i32 at 4.
TEST_F(JsonFields, UnknownKeysCanBeSkippedAndNamed) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> skipped;
        std::size_t errors;
        int i32;   // what the known field holds afterwards
    };
    const Case cases[] = {
        {"top level", R"({"old": 1, "i32": 7, "gone": [1]})", {"old", "gone"}, 0, 7},
        {"inside a struct and a list",
         R"({"i32": 7, "inner": {"zz": 1}, "inners": [{}, {"y": 2}]})",
         {"inner.zz", "inners[1].y"},
         0,
         7},
        {"a field not serialised is unknown too", R"({"hidden": 1, "i32": 7})", {"hidden"}, 0, 7},
        {"a real problem still stops the read", R"({"old": 1, "i32": 7, "s": 5})", {"old"}, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AllKinds target;
        // Differs from both the default 0 and the 7 in the texts, so the value afterwards tells an
        // applied read from a rejected one.
        target.i32 = 4;
        std::vector<std::string> skipped;
        const std::vector<std::string> errors =
            FieldsFromJson(Type(), &target, json::parse(c.text), {}, "Balance", &skipped);
        EXPECT_EQ(skipped, c.skipped);
        EXPECT_EQ(errors.size(), c.errors);
        EXPECT_EQ(target.i32, c.i32);
        // Naming the unserialised field must not write it, even when the key is skipped quietly.
        EXPECT_EQ(target.hidden, 0);
    }
    AllKinds target;
    EXPECT_THAT(Read(target, R"({"old": 1})"), ElementsAre(HasSubstr("unknown field 'old'")))
        << "without a list to name them in, unknown keys stay a problem";
}

// Writing the number keeps the output independent of the names, while hand-written data may use
// either form: "Angry" and 5 mean the same.
TEST_F(JsonFields, EnumsAreWrittenAsNumbersAndReadByNumberOrName) {
    AllKinds target;
    target.mood = Mood::Happy;
    target.shade = Tint::Dark;
    const json written = FieldsToJson(Type(), &target);
    EXPECT_EQ(written["mood"], 1);
    EXPECT_EQ(written["shade"], 200);
    ASSERT_THAT(Read(target, R"({"mood": "Angry"})"), testing::IsEmpty());
    EXPECT_EQ(target.mood, Mood::Angry);
    ASSERT_THAT(Read(target, R"({"mood": 0, "shade": "Light"})"), testing::IsEmpty());
    EXPECT_EQ(target.mood, Mood::Calm);
    EXPECT_EQ(target.shade, Tint::Light);
}

TEST_F(JsonFields, BaseClassFieldsComeFirstAndHiddenFieldsAreLeftOut) {
    // Uses the defaults, a = 1 and b = 2, so the text can be compared whole; the ordered JSON type
    // keeps fields in the order they were added.
    const Derived derived;
    EXPECT_EQ(WriteCompact(FieldsToJson(registry.Get<Derived>(), &derived)), R"({"a":1,"b":2})");
    const AllKinds all;
    EXPECT_FALSE(FieldsToJson(Type(), &all).contains("hidden"));
}

TEST_F(JsonFields, ReferencesNeedAReader) {
    // Without a RefWriter a reference is written as null; without a RefReader only null is read.
    class RefHolder final : public Engine::Reflectable {
    public:
        Engine::Handle<Engine::GameObject> target;
    };
    // A registry of its own, since the fixture's one is already finalised and does not know this
    // local class.
    Engine::TypeRegistry local;
    Engine::RegisterEngineTypes(local);
    local.Class<RefHolder>("Holder", "Tests.Holder").Field("target", &RefHolder::target);
    local.Finalize();
    RefHolder holder;
    EXPECT_EQ(WriteCompact(FieldsToJson(local.Get<RefHolder>(), &holder)), R"({"target":null})");
    EXPECT_THAT(FieldsFromJson(local.Get<RefHolder>(), &holder, json::parse(R"({"target": null})"), {}, "f"),
                testing::IsEmpty());
    // The empty braces pass no reader, so there is nothing that could turn the reference into an
    // object, and the read reports it instead of quietly storing null.
    EXPECT_THAT(FieldsFromJson(local.Get<RefHolder>(), &holder, json::parse(R"({"target": {"ref": 1}})"), {}, "f"),
                ElementsAre("f field 'target': references to objects are not allowed here"));
}

TEST(JsonText, ParseErrorsSayWhere) {
    const Engine::JsonParseResult parsed = ParseJson("{\n  \"a\": 1,\n  \"b\" 2\n}");
    EXPECT_FALSE(parsed.ok());
    EXPECT_THAT(parsed.error, HasSubstr("not valid JSON: parse error at line 3, column"));
    EXPECT_TRUE(ParseJson(R"({"a": [1, 2]})").ok());
    // Empty text is an error and not an empty object, and a string holding the byte ff is refused
    // because that byte never occurs in UTF-8.
    EXPECT_FALSE(ParseJson("").ok());
    EXPECT_FALSE(ParseJson("{\"a\": \"\xff\"}").ok());
}

// The JSON library's dump throws on invalid UTF-8 by default. WriteCompact has to cope with such a
// string, which can be built in memory without passing the parser.
TEST(JsonText, CompactTextNeverThrowsOnBadUtf8) {
    const json value = std::string("bad \xff byte");
    EXPECT_NO_THROW({ const std::string text = WriteCompact(value); });
}

// A record that may hold another of its own class, and a list that may be absent.
struct Link {
    int value = 0;
    // The pointer lets a Link contain its own type, and lets a program tie a chain into a ring.
    std::shared_ptr<Link> next;
};

class Chain final : public Engine::Reflectable {
public:
    std::shared_ptr<Link> head;
    // A null pointer means the list is absent, which is written as null and is different from a
    // list without elements.
    std::shared_ptr<std::vector<int>> numbers;
};

// Link has a field that refers to Link itself, which is still being described at that moment; this
// works because struct fields are resolved in Finalize, after all types are registered.
struct ChainTypes {
    Engine::TypeRegistry registry;
    ChainTypes() {
        registry.Struct<Link>("Link", "Tests.Link").Field("value", &Link::value).Field("next", &Link::next);
        registry.Class<Chain>("Chain", "Tests.Chain").Field("head", &Chain::head).Field("numbers", &Chain::numbers);
        registry.Finalize();
    }
    const Engine::TypeInfo& chain() const { return registry.Get<Chain>(); }
};

TEST(JsonFieldsNullable, AbsentValuesAreNullAndSelfReferenceIsCutOff) {
    ChainTypes types;
    Chain empty;
    EXPECT_EQ(WriteCompact(FieldsToJson(types.chain(), &empty)), R"({"head":null,"numbers":null})");

    Chain two;
    two.head = std::make_shared<Link>(Link{1, std::make_shared<Link>(Link{2, nullptr})});
    two.numbers = std::make_shared<std::vector<int>>(std::vector<int>{4, 5});
    const json written = FieldsToJson(types.chain(), &two);
    EXPECT_EQ(WriteCompact(written), R"({"head":{"value":1,"next":{"value":2,"next":null}},"numbers":[4,5]})");
    Chain read;
    EXPECT_THAT(FieldsFromJson(types.chain(), &read, written, {}, ""), testing::IsEmpty());
    // ASSERT stops the test here, as the lines below follow these pointers.
    ASSERT_TRUE(read.head && read.head->next && read.numbers);
    EXPECT_EQ(read.head->next->value, 2);
    EXPECT_EQ(*read.numbers, (std::vector<int>{4, 5}));
    // An explicit null clears a value that was present, unlike a missing key, which would leave it
    // alone.
    EXPECT_THAT(FieldsFromJson(types.chain(), &read, json::parse(R"({"numbers":null})"), {}, ""), testing::IsEmpty());
    EXPECT_EQ(read.numbers, nullptr);

    // A record that refers to itself is written to a bounded depth, not without end.
    Chain loop;
    loop.head = std::make_shared<Link>();
    // The link now points at itself, so following next never reaches an end.
    loop.head->next = loop.head;
    const std::string text = WriteCompact(FieldsToJson(types.chain(), &loop));
    // Eleven opening braces are one for the Chain and ten for the nested links, which matches the
    // limit of 10 levels named in the read error below.
    EXPECT_EQ(std::count(text.begin(), text.end(), '{'), 11) << text;
    // Breaks the ring; otherwise the link would hold a reference to itself and its memory would
    // never be released.
    loop.head->next.reset();

    // Reading a value nested deeper than that is an error and changes nothing.
    std::string deep = R"({"head":)";
    // Builds 200 nested objects under "head" with null in the innermost one, then closes them in
    // the same number.
    for (int i = 0; i < 200; ++i) deep += R"({"next":)";
    deep += "null";
    for (int i = 0; i < 200; ++i) deep += "}";
    deep += "}";
    Chain target;
    EXPECT_THAT(FieldsFromJson(types.chain(), &target, json::parse(deep), {}, "Balance"),
                ElementsAre(HasSubstr("nested more than 10 levels deep")));
    // The outer levels were valid, yet no part of the chain is attached.
    EXPECT_EQ(target.head, nullptr);
}

// Struct fields find their struct's description when the registry is finalised; writing or reading
// one before that is a program that skipped the registry's last step, and stops it.
TEST(JsonFieldsDeathTest, AStructFieldOfAnUnfinalisedRegistryAborts) {
    // In this style the child process runs the test binary afresh instead of just forking, which
    // is more reliable when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Engine::TypeRegistry unfinished;
    unfinished.Struct<Inner>("Inner", "Tests.Inner").Field("x", &Inner::x);
    unfinished.Class<AllKinds>("AllKinds", "Tests.AllKinds").Field("inner", &AllKinds::inner);
    // The type can already be looked up; it is the link from the field inner to the description of
    // Inner that is still open.
    const Engine::TypeInfo& type = unfinished.Get<AllKinds>();
    AllKinds object;
    // The statement runs in a child process, so the abort does not end the test run, and the
    // message must appear on its error output. Both directions are tried, as each reaches the
    // struct field by its own path.
    EXPECT_DEATH((void)FieldsToJson(type, &object), "JsonFields: a struct field of an unfinalised type registry");
    EXPECT_DEATH((void)FieldsFromJson(type, &object, json::parse(R"({"inner":{"x":2}})"), {}, ""),
                 "JsonFields: a struct field of an unfinalised type registry");
}

}  // namespace
