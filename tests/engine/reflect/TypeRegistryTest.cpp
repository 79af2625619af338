#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Errors.h"
#include "engine/reflect/Registration.h"

namespace {

using ::testing::HasSubstr;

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

// The short name a full name alone gives is its type's own name: the part after the last '.' of
// what stands before any type arguments. Faults caught: a short name taken from inside the type
// arguments ("Int32]", "TreesConfig, Game]]").
TEST(TypeRegistry, TheShortNameOfAFullNameLeavesItsTypeArgumentsOut) {
    struct Case {
        const char* fullName;
        const char* shortName;
    };
    const Case cases[] = {
        {"Pomvale.HasCan", "HasCan"},
        {"HasCan", "HasCan"},
        {"Test.Outer+Inner", "Outer+Inner"},
        {"Ns.IComparer`1[System.Int32]", "IComparer`1"},
        {"HalvernTools.BalanceSettings`1[[Pomvale.TreesConfig, Game]]", "BalanceSettings`1"},
        {"Ns.Pair`2[[A.B, M],[C.D, M]]", "Pair`2"},
        {"Ns.Outer`1+Inner[[A.B, M]]", "Outer`1+Inner"},
        {"Plain`1[X]", "Plain`1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullName);
        EXPECT_EQ(Engine::ShortNameOf(c.fullName), c.shortName);
    }
}

// A type needs both names: one registered with an empty name, given or derived, is refused with an
// error naming what was registered, and nothing of it is kept. Fault caught: "Ns." registered
// with an empty short name that FindByName("", false) then finds.
TEST(TypeRegistry, AnEmptyNameIsRefused) {
    struct Case {
        const char* name;
        std::function<void(Engine::TypeRegistry&)> add;
        const char* named;   // in the error
    };
    const Case cases[] = {
        {"a full name ending in a dot", [](Engine::TypeRegistry& r) { r.Class<Root>("Ns."); }, "Ns."},
        {"an empty short name given", [](Engine::TypeRegistry& r) { r.Class<Root>("", "Test.Root"); }, "Test.Root"},
        {"an empty full name", [](Engine::TypeRegistry& r) { r.Struct<Holder>("Holder", ""); }, "Holder"},
        {"an empty full name alone",
         [](Engine::TypeRegistry& r) {
             r.Enum<Kind>("", {{"A", Kind::A}});
         },
         "''"},
        {"a type argument alone", [](Engine::TypeRegistry& r) { r.Interface<IMark>("Ns.[System.Int32]"); },
         "Ns.[System.Int32]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::TypeRegistry registry;
        try {
            c.add(registry);
            ADD_FAILURE() << "registered";
        } catch (const Engine::EngineError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.named));
            EXPECT_THAT(error.what(), HasSubstr("empty"));
        }
        EXPECT_TRUE(registry.Types().empty());
        EXPECT_EQ(registry.FindByName("", false), nullptr);
        EXPECT_EQ(registry.FindByName("", true), nullptr);
    }
}

// A full name names one C++ type: a second type registered under it is refused with one error
// naming both, and the first stays the one found by that name. Fault caught: the second accepted
// silently, hiding the first from look-ups by name.
TEST(TypeRegistry, AFullNameTakenByAnotherTypeIsRefused) {
    struct Case {
        const char* name;
        std::function<void(Engine::TypeRegistry&)> add;
        const char* second;   // the C++ type refused, in the error
    };
    const Case cases[] = {
        {"a class", [](Engine::TypeRegistry& r) { r.Class<Middle, Root>("Test.Root"); }, "Middle"},
        {"an interface, by another short name",
         [](Engine::TypeRegistry& r) { r.Interface<IMark>("Mark", "Test.Root"); }, "IMark"},
        {"a struct", [](Engine::TypeRegistry& r) { r.Struct<Holder>("Root", "Test.Root"); }, "Holder"},
        {"an enumeration",
         [](Engine::TypeRegistry& r) {
             r.Enum<Kind>("Test.Root", {{"A", Kind::A}});
         },
         "Kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::TypeRegistry registry;
        registry.Class<Root>("Test.Root");
        try {
            c.add(registry);
            ADD_FAILURE() << "registered";
        } catch (const Engine::EngineError& error) {
            const std::string message = error.what();
            EXPECT_THAT(message, HasSubstr("Test.Root"));
            EXPECT_THAT(message, HasSubstr("::Root"));
            EXPECT_THAT(message, HasSubstr(std::string("::") + c.second));
        }
        ASSERT_EQ(registry.Types().size(), 1u);
        EXPECT_EQ(registry.FindByName("Test.Root", true), &registry.Get<Root>());
        EXPECT_EQ(registry.FindByName("Root", false), &registry.Get<Root>());
    }
    // The same type registered twice is still refused as before.
    Engine::TypeRegistry registry;
    registry.Class<Root>("Test.Root");
    EXPECT_THROW(registry.Class<Root>("Test.Other"), Engine::EngineError);
}

}  // namespace
