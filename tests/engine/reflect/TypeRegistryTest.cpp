
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Errors.h"
#include "engine/reflect/Registration.h"

namespace {

class Root : public Engine::Reflectable {};
class Middle : public Root {};
class Leaf final : public Middle {};
class IMark {
public:
    virtual ~IMark() = default;
};
class Marked final : public Root, public IMark {};
enum class Kind { A = 0, B = 1 };
struct Holder {
    Kind kind = Kind::A;
};

// Classes, interfaces and field types may be named before they are registered: the list of a
// program registers a game's classes before the framework classes they derive from.
TEST(TypeRegistry, BasesInterfacesAndFieldTypesRegisteredLaterResolveWhenFinished) {
    Engine::TypeRegistry registry;
    registry.Class<Leaf, Middle>("Leaf", "Test.Leaf");
    registry.Class<Marked, Root>("Marked", "Test.Marked").Implements<IMark>();
    registry.Struct<Holder>("Holder", "Test.Holder").Field("kind", &Holder::kind);
    registry.Class<Middle, Root>("Middle", "Test.Middle");
    registry.Interface<IMark>("IMark", "Test.IMark");
    registry.Class<Root>("Root", "Test.Root");
    registry.Enum<Kind>("Kind", "Test.Kind", {{"A", Kind::A}, {"B", Kind::B}});
    registry.Finalize();

    const Engine::TypeInfo& leaf = registry.Get<Leaf>();
    ASSERT_NE(leaf.base, nullptr);
    EXPECT_EQ(leaf.base->fullName, "Test.Middle");
    EXPECT_TRUE(leaf.IsSubclassOf(registry.Get<Root>()));
    EXPECT_TRUE(registry.Get<Marked>().IsSubclassOf(registry.Get<IMark>()));
    EXPECT_EQ(registry.Get<Holder>().fields.at(0).type.enumType, &registry.Get<Kind>());
    // Registration order stays the order of the list.
    EXPECT_EQ(registry.Types().front()->fullName, "Test.Leaf");
}

TEST(TypeRegistry, ABaseNeverRegisteredIsNamedWhenFinishing) {
    Engine::TypeRegistry registry;
    registry.Class<Leaf, Middle>("Leaf", "Test.Leaf");
    try {
        registry.Finalize();
        FAIL() << "Finalize accepted an unregistered base";
    } catch (const Engine::EngineError& error) {
        EXPECT_EQ(std::string(error.what()), "TypeRegistry: the base class of Test.Leaf is not registered");
    }
}

// A type registered by its full name alone is found under the full name's last part, whatever the
// form of registration; a nested type's last part keeps its outer name.
TEST(TypeRegistry, AFullNameAloneGivesItsLastPartAsTheShortName) {
    Engine::TypeRegistry registry;
    registry.Class<Root>("Test.Root");
    registry.Class<Middle, Root>("Test.Outer+Middle");
    registry.Interface<IMark>("IMark");
    registry.Struct<Holder>("Test.Deep.Holder`1").Field("kind", &Holder::kind);
    registry.Enum<Kind>("Test.Kind", {{"A", Kind::A}, {"B", Kind::B}});
    registry.Finalize();
    struct Case {
        const Engine::TypeInfo& type;
        const char* shortName;
        const char* fullName;
    };
    const Case cases[] = {
        {registry.Get<Root>(), "Root", "Test.Root"}, {registry.Get<Middle>(), "Outer+Middle", "Test.Outer+Middle"},
        {registry.Get<IMark>(), "IMark", "IMark"},   {registry.Get<Holder>(), "Holder`1", "Test.Deep.Holder`1"},
        {registry.Get<Kind>(), "Kind", "Test.Kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullName);
        EXPECT_EQ(c.type.shortName, c.shortName);
        EXPECT_EQ(c.type.fullName, c.fullName);
        EXPECT_EQ(registry.FindByName(c.shortName, false), &c.type);
    }
    EXPECT_EQ(registry.Get<Middle>().base, &registry.Get<Root>());
    EXPECT_EQ(registry.Get<Kind>().enumValues.size(), 2u);
}

struct Counts {
    int apples = 0;
    int pears = 0;
};
class Basket final : public Engine::Reflectable {
public:
    int size = 0;
    int hidden = 0;
    static inline int made = 0;
};

// A field given by its member alone is registered under the member's name and reaches that
// member; the arguments after it keep their meaning.
TEST(TypeRegistry, AFieldGivenByItsMemberIsNamedAfterIt) {
    Engine::TypeRegistry registry;
    registry.Struct<Counts>("Test.Counts").Field(HT_MEMBER(Counts, apples)).Field("Pears", &Counts::pears);
    registry.Class<Basket>("Test.Basket")
        .Field(HT_MEMBER(Basket, size))
        .Field(HT_MEMBER(Basket, hidden), false)
        .StaticField(HT_MEMBER(Basket, made));
    registry.Finalize();

    Counts counts;
    const Engine::TypeInfo& countsType = registry.Get<Counts>();
    ASSERT_EQ(countsType.fields.size(), 2u);
    EXPECT_EQ(countsType.fields[0].name, "apples");
    EXPECT_EQ(countsType.fields[0].address(&counts), &counts.apples);
    EXPECT_EQ(countsType.fields[1].name, "Pears");

    Basket basket;
    const Engine::TypeInfo& basketType = registry.Get<Basket>();
    ASSERT_EQ(basketType.fields.size(), 2u);
    EXPECT_EQ(basketType.fields[0].name, "size");
    EXPECT_TRUE(basketType.fields[0].serialized);
    EXPECT_EQ(basketType.fields[0].address(static_cast<Engine::Reflectable*>(&basket)), &basket.size);
    EXPECT_EQ(basketType.fields[1].name, "hidden");
    EXPECT_FALSE(basketType.fields[1].serialized);
    ASSERT_EQ(basketType.staticFields.size(), 1u);
    EXPECT_EQ(basketType.staticFields[0].name, "made");
    EXPECT_EQ(basketType.staticFields[0].address(nullptr), &Basket::made);
}

}  // namespace
