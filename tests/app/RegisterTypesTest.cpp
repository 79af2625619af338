// The program's one registration list as the reflection utilities see it: its code modules, the
// controller search the game root runs, and the open balance-config base matched by the game's
// configs.

#include "app/RegisterTypes.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ECSGame/Controller.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/BalanceSettings.h"
#include "foundation/ReflectionTypes.h"
#include "game/plants/TreesConfig.h"
#include "support/StoredFiles.h"

namespace {

namespace RU = HalvernTools::ReflectionUtils;
using Engine::TypeInfo;
using Strings = std::vector<std::string>;

// The program's registry, current for the test.
struct Program {
    Engine::TypeRegistry registry;
    Engine::TypeRegistry::ScopedCurrent scoped{(Pomvale::RegisterAllTypes(registry), registry)};
};

Strings Names(const std::vector<const TypeInfo*>& types) {
    Strings names;
    for (const TypeInfo* type : types) names.push_back(type->shortName);
    return names;
}

TEST(RegisterTypes, EveryTypeLiesInItsFoldersModule) {
    const Program program;
    struct Case {
        const char* fullName;
        const char* module;
    };
    // The kit's module is registered in two parts, its enumerations first of all and its classes
    // after the framework's; the game's module comes between them.
    const Case cases[] = {
        {"Engine.GameObject", "Engine"},
        {"Engine.MeshRenderer", "Engine"},
        {"HalvernTools.BalanceSettings", "HalvernTools.Foundation"},
        {"HalvernTools.BalanceSettings`1", "HalvernTools.Foundation"},
        {"HalvernTools.Windows", "HalvernTools.UI"},
        {"HalvernTools.DebugTools.DebugPanelItemView", "HalvernTools.DebugTools"},
        {"HcUtils.ResourceType", "HcUtils"},
        {"HcUtils.BaseDepot", "HcUtils"},
        {"HcUtils.EffectsManager", "HcUtils"},
        {"HcUtils.HCJoystick", "HcUtils"},
        {"Pomvale.TreesConfig", "Pomvale"},
        {"Pomvale.PomvaleRoot", "Pomvale"},
        {"Pomvale.PlayerCharacterController", "Pomvale"},
        {"HalvernTools.ECSGame.IdsController", "HalvernTools.ECSGame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullName);
        const TypeInfo* type = program.registry.FindByName(c.fullName, true);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->group->name, c.module);
    }
    for (const TypeInfo* type : program.registry.Types()) {
        EXPECT_FALSE(type->group->name.empty()) << type->fullName << " was registered outside every module";
    }

    const RU::Assembly* game = RU::GetExecutingAssembly();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->name, "Pomvale");
    EXPECT_THAT(Names(game->types), testing::Contains("TreesConfig"));
    EXPECT_THAT(Names(game->types), testing::Not(testing::Contains("BaseDepot")));
    ASSERT_NE(RU::GetFirstPassAssembly(), nullptr);
    EXPECT_EQ(RU::GetFirstPassAssembly()->name, "HalvernTools.Foundation");
    Strings visited;
    RU::ForEachGameAssembly([&visited](const RU::Assembly& assembly) { visited.push_back(assembly.name); });
    EXPECT_THAT(visited, testing::Contains("Pomvale"));
    EXPECT_THAT(visited, testing::Not(testing::Contains("Engine"))) << "the platform's module is not the game's code";
    EXPECT_TRUE(RU::DoesClassExistInGameAssembly("Pomvale.TreesConfig"));
    EXPECT_FALSE(RU::DoesClassExistInGameAssembly("Engine.GameObject"));
}

TEST(RegisterTypes, TheGameCodeKeepsTheRegistrationOrderAcrossModulesRegisteredInParts) {
    const Program program;
    std::vector<const TypeInfo*> expected;
    for (const TypeInfo* type : program.registry.Types()) {
        if (type->group->name != "Engine") expected.push_back(type);
    }
    EXPECT_EQ(RU::GetAllGameAssemblyTypes(), expected);
}

// The game registers its own page of the developer panel after the developer tools' list, in the
// tools' module: the page stays that module's last type and the last of the whole list.
TEST(RegisterTypes, TheGamesPanelPageEndsTheDeveloperToolsModuleAndTheList) {
    const Program program;
    const TypeInfo* page = program.registry.FindByName("Pomvale.PomvaleDebugPanelTab", true);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->group->name, "HalvernTools.DebugTools");
    ASSERT_FALSE(page->group->types.empty());
    EXPECT_EQ(page->group->types.back(), page);
    ASSERT_FALSE(program.registry.Types().empty());
    EXPECT_EQ(program.registry.Types().back(), page);
}

TEST(RegisterTypes, TheControllerSearchFindsAbstractAndGenericBasesAndCreatesOnlyTheConcreteOnes) {
    const Program program;
    const std::vector<const TypeInfo*> derived = RU::GetAllDerivedTypes<HalvernTools::ECSGame::Controller>();
    EXPECT_THAT(Names(derived),
                testing::IsSupersetOf({"SimpleController`1", "AbstractDurableProcessSystem`1", "SkinsController",
                                       "MoneySkinController", "ProgressSkinController"}));
    std::vector<const TypeInfo*> concrete;
    for (const TypeInfo* type : derived) {
        if (RU::CanCreateInstance(*type)) concrete.push_back(type);
    }
    // Discovery order: the game's controllers, then the framework's; the root moves the money and
    // game-time controllers behind the player controller afterwards.
    EXPECT_EQ(Names(concrete),
              (Strings{"PlayerCharacterController", "SeedStoreController", "SimpleController", "PlantsController",
                       "PlantSlotsController", "SimpleDepotsController", "WellController", "PomvaleLevelsController",
                       "PomvaleRateApp", "PomvaleMoneySkinController", "PomvaleProgressSkinController",
                       "PomvaleMoneyController", "PomvaleGameTime", "DurableProcessSystem", "IdsController",
                       "TutorialController", "PlayerController"}));
    for (const TypeInfo* type : concrete) {
        SCOPED_TRACE(type->shortName);
        EXPECT_NE(RU::CreateInstance<HalvernTools::ECSGame::Controller>(*type), nullptr);
    }
}

TEST(RegisterTypes, TheOpenBalanceSettingsMatchesEveryGameConfig) {
    const Program program;
    const TypeInfo& open = program.registry.Get<HalvernTools::BalanceSettingsDefinition>();
    EXPECT_TRUE(RU::IsAssignableFromAllowingGenerics(open, program.registry.Get<Pomvale::TreesConfig>()));
    EXPECT_FALSE(RU::IsAssignableFromAllowingGenerics(open, program.registry.Get<HalvernTools::BalanceSettingsBase>()));
    EXPECT_FALSE(RU::CanCreateInstance(open));
    const Strings configs = {"PlayerConfig",           "TreesConfig",
                             "PomvaleGeneralConfig",   "WellConfig",
                             "ScalesConfig",           "PomvaleMoneyConfig",
                             "PomvaleMoneySkinConfig", "PomvaleProgressSkinConfig"};
    EXPECT_EQ(Names(RU::GetAllDerivedTypes(open)), configs);

    // Every concrete config is a closed form of the open base, so the two searches agree.
    Strings concrete;
    for (const TypeInfo* type : RU::GetAllDerivedTypes<HalvernTools::BalanceSettingsBase>()) {
        if (RU::CanCreateInstance(*type)) concrete.push_back(type->shortName);
    }
    EXPECT_EQ(concrete, configs);
}

const char* KindName(Engine::TypeKind kind) {
    switch (kind) {
        case Engine::TypeKind::Class: return "class";
        case Engine::TypeKind::Struct: return "struct";
        case Engine::TypeKind::Enum: return "enum";
        case Engine::TypeKind::Interface: return "interface";
    }
    return "?";
}

// One line a type (its position, kind, short and full name, module and base) and one a field or
// enumeration value, in registration order.
Strings DescribeRegistry(const Engine::TypeRegistry& registry) {
    Strings lines;
    for (const TypeInfo* type : registry.Types()) {
        std::ostringstream line;
        line << type->registryIndex << ' ' << KindName(type->kind) << ' ' << type->shortName << " | " << type->fullName
             << " | " << type->group->name;
        if (type->base != nullptr) line << " : " << type->base->fullName;
        lines.push_back(line.str());
        for (const auto* list : {&type->fields, &type->staticFields}) {
            for (const Engine::FieldInfo& field : *list) {
                lines.push_back(std::string("  ") + (field.isStatic ? "static " : "") + "field " + field.name +
                                (field.serialized ? "" : " unserialized"));
            }
        }
        for (const Engine::EnumValue& value : type->enumValues) {
            lines.push_back("  value " + value.name + " = " + std::to_string(value.value));
        }
    }
    return lines;
}

// Saved games, scenes and controller files name types and fields by these strings, so the
// registration list must keep every one of them, and their order, as the list gives them today. A
// change meant to alter them stores the new listing by running this test once with
// POMVALE_STORE_TEST_FILES set.
TEST(RegisterTypes, EveryTypeKeepsItsNamesFieldsAndPlace) {
    const Program program;
    const Strings live = DescribeRegistry(program.registry);
    if (TestSupport::StoringTestFiles()) {
        std::ofstream out("tests/app/RegisteredTypes.txt", std::ios::binary | std::ios::trunc);
        for (const std::string& line : live) out << line << '\n';
    }
    std::ifstream file("tests/app/RegisteredTypes.txt");
    ASSERT_TRUE(file) << "tests/app/RegisteredTypes.txt is missing";
    Strings expected;
    for (std::string line; std::getline(file, line);) expected.push_back(line);
    for (std::size_t i = 0; i < std::max(live.size(), expected.size()); ++i) {
        const std::string liveLine = i < live.size() ? live[i] : "(none)";
        const std::string expectedLine = i < expected.size() ? expected[i] : "(none)";
        ASSERT_EQ(liveLine, expectedLine) << "line " << i + 1 << " of tests/app/RegisteredTypes.txt";
    }
}

}  // namespace
