#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/ValueTraits.h"

namespace {

enum class Shade : std::uint8_t { Light, Dark };

struct Row {
    const char* cppName;
    Engine::ValueType described;
    std::size_t cppSize;
    bool cppSigned;
    bool cppWhole;   // an integer or a character
};

template <class T>
Row RowOf(const char* cppName) {
    return {cppName, Engine::ValueTraits<T>::Describe(), sizeof(T), std::is_signed_v<T>,
            std::is_integral_v<T> && !std::is_same_v<T, bool>};
}

// Each primitive's row in the kind table must agree with the C++ type the registry describes by
// that kind: its size, its signedness, and whether it is read as a whole number.
TEST(ValueKindTraits, PrimitiveRowsAgreeWithTheirCppTypes) {
    const std::vector<Row> rows = {
        RowOf<bool>("bool"),
        RowOf<std::uint8_t>("uint8_t"),
        RowOf<std::int8_t>("int8_t"),
        RowOf<char16_t>("char16_t"),
        RowOf<std::int16_t>("int16_t"),
        RowOf<std::uint16_t>("uint16_t"),
        RowOf<std::int32_t>("int32_t"),
        RowOf<std::uint32_t>("uint32_t"),
        RowOf<std::int64_t>("int64_t"),
        RowOf<std::uint64_t>("uint64_t"),
        RowOf<float>("float"),
        RowOf<double>("double"),
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cppName);
        const Engine::ValueKindTraits& traits = Engine::TraitsOf(row.described.kind);
        EXPECT_TRUE(traits.primitive);
        EXPECT_TRUE(traits.fixedWidth);
        EXPECT_NE(traits.systemName, nullptr);
        EXPECT_EQ(static_cast<std::size_t>(traits.bytes), row.cppSize);
        EXPECT_EQ(row.described.size, row.cppSize);
        EXPECT_EQ(traits.isSigned, row.cppSigned);
        EXPECT_EQ(traits.whole, row.cppWhole);
    }
}

// The other kinds are no primitives; of them only an enumeration's bytes are its whole value, and
// only a string has a runtime name of its own.
TEST(ValueKindTraits, OtherKindsAreNoPrimitives) {
    const std::vector<Row> rows = {
        RowOf<std::string>("std::string"),
        RowOf<Shade>("enum"),
        RowOf<std::vector<int>>("std::vector<int>"),
        RowOf<std::shared_ptr<int>>("std::shared_ptr<int>"),
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cppName);
        const Engine::ValueKindTraits& traits = Engine::TraitsOf(row.described.kind);
        EXPECT_FALSE(traits.primitive);
        EXPECT_FALSE(traits.whole);
        EXPECT_EQ(traits.bytes, 0);
        EXPECT_EQ(traits.fixedWidth, row.described.kind == Engine::ValueKind::Enum);
        EXPECT_EQ(traits.systemName != nullptr, row.described.kind == Engine::ValueKind::String);
    }
}

}  // namespace
