#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/ReflectionUtils.h"

namespace {

namespace RU = HalvernTools::ReflectionUtils;
using Engine::TypeInfo;
using Engine::TypeRegistry;

// A small program: a base with an abstract subclass, concrete ones, an open generic base with two
// closed forms, and two types that share a short name.
struct ControllerBase : Engine::Reflectable {
    static inline int made = 0;
};
struct AbstractController : ControllerBase {
    virtual void Step() = 0;
};
struct Alpha final : AbstractController {
    void Step() override {}
};
struct Beta final : ControllerBase {};
struct ConfigBase : Engine::Reflectable {};   // stands for the open generic definition
struct TreesConfig final : ConfigBase {};
struct WellConfig final : ConfigBase {};
struct Other final : Engine::Reflectable {};
namespace second {
struct Beta final : Engine::Reflectable {};
}

void Register(TypeRegistry& registry) {
    registry.Class<ControllerBase>("ControllerBase", "Tests.ControllerBase")
        .Static("EnsureInstance", [] {
            ++ControllerBase::made;
            return static_cast<Engine::Reflectable*>(nullptr);
        });
    registry.Class<AbstractController, ControllerBase>("AbstractController", "Tests.AbstractController");
    registry.Class<Alpha, AbstractController>("Alpha", "Tests.Alpha");
    registry.Class<Beta, ControllerBase>("Beta", "Tests.Beta");
    registry.Class<ConfigBase>("BalanceSettings`1", "Tests.BalanceSettings`1").GenericDefinition();
    registry.Class<TreesConfig, ConfigBase>("TreesConfig", "Tests.TreesConfig").ClosedFrom<ConfigBase>();
    registry.Class<WellConfig, ConfigBase>("WellConfig", "Tests.WellConfig").ClosedFrom<ConfigBase>();
    registry.Class<Other>("Other", "Tests.Other");
    registry.Class<second::Beta>("Beta", "Tests.Second.Beta");
    registry.Finalize();
}

std::vector<std::string> Names(const std::vector<const TypeInfo*>& types) {
    std::vector<std::string> names;
    for (const TypeInfo* type : types) names.push_back(type->shortName);
    return names;
}

TEST(ReflectionUtils, DerivedTypesComeInRegistrationOrderAndFilterToConcrete) {
    TypeRegistry registry;
    Register(registry);
    TypeRegistry::ScopedCurrent scoped(registry);
    const auto derived = RU::GetAllDerivedTypes(registry.Get<ControllerBase>());
    EXPECT_THAT(Names(derived), testing::ElementsAre("AbstractController", "Alpha", "Beta"));
    std::vector<const TypeInfo*> concrete;
    for (const TypeInfo* type : derived) {
        if (RU::CanCreateInstance(*type)) concrete.push_back(type);
    }
    EXPECT_THAT(Names(concrete), testing::ElementsAre("Alpha", "Beta"));
    EXPECT_THROW((void)RU::CreateInstance(registry.Get<AbstractController>()), HalvernTools::ToolkitError);
    EXPECT_NE(RU::CreateInstance<ControllerBase>(registry.Get<Beta>()), nullptr);
    EXPECT_THROW((void)RU::CreateInstance<Beta>(registry.Get<Other>()), HalvernTools::ToolkitError);
}

TEST(ReflectionUtils, OpenGenericBaseMatchesEveryClosedForm) {
    TypeRegistry registry;
    Register(registry);
    TypeRegistry::ScopedCurrent scoped(registry);
    const TypeInfo& open = registry.Get<ConfigBase>();
    EXPECT_TRUE(RU::IsAssignableFromAllowingGenerics(open, registry.Get<TreesConfig>()));
    EXPECT_FALSE(RU::IsAssignableFromAllowingGenerics(open, registry.Get<Other>()));
    EXPECT_THAT(Names(RU::GetAllDerivedTypes(open)), testing::ElementsAre("TreesConfig", "WellConfig"));
}

TEST(ReflectionUtils, NamesAndStaticCalls) {
    TypeRegistry registry;
    Register(registry);
    TypeRegistry::ScopedCurrent scoped(registry);
    EXPECT_EQ(RU::GetTypeByName("Beta", false)->fullName, "Tests.Second.Beta") << "the last match wins";
    EXPECT_EQ(RU::GetTypeByName("Tests.Beta", true), &registry.Get<Beta>());
    EXPECT_TRUE(RU::DoesClassExistInGameAssembly("Tests.Other"));
    EXPECT_FALSE(RU::DoesClassExistInGameAssembly(""));

    ControllerBase::made = 0;
    RU::CallStaticMethod(registry.Get<Alpha>(), "EnsureInstance");
    EXPECT_EQ(ControllerBase::made, 1) << "found on a base class";
    try {
        RU::CallStaticMethod(registry.Get<Alpha>(), "EnsureInstanse");
        ADD_FAILURE() << "a missing static method must throw";
    } catch (const HalvernTools::ToolkitError& error) {
        EXPECT_STREQ(error.what(), "static method EnsureInstanse not found in Alpha");
    }
}

TEST(ReflectionUtils, CanBeIdentifier) {
    const std::pair<const char*, bool> cases[] = {
        {"_a1", true}, {"a", true}, {"1a", false}, {"", false}, {"a-b", false}, {"a b", false}};
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(RU::CanBeIdentifier(text), expected);
    }
}

}  // namespace
