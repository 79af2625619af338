/*
 * Checks the contract between the kit's classes and scene files: the names, fields, base types and
 * enum numbers a scene refers to, then a small scene loaded through them. The first test reads the
 * type registry that the fixture filled; the second follows a template reference from the loaded
 * text to a working unit.
 */
#include "kit/KitTypes.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"
#include "kit/resources/ResourceManager.h"
#include "kit/resources/Water.h"
#include "tests/kit/KitTestSupport.h"

namespace {

using HcUtils::ResourceType;
using KitTests::KitFixture;
using testing::ElementsAreArray;

TEST(KitTypes, SceneClassesAreRegisteredUnderTheirFullNamesWithTheirSceneFields) {
    struct Case {
        const char* fullName;
        std::vector<std::string> fields;
        const char* base;   // null: not checked
    };
    // Each row lists only the fields a class declares itself: Water has none, although its base
    // BaseResource has _gravity and _minDistance.
    const Case cases[] = {
        {"HcUtils.BaseDepot", {"_amount", "_capacity", "_locked"}, "Engine.Component"},
        {"HcUtils.BaseResource", {"_gravity", "_minDistance"}, "Engine.Component"},
        {"HcUtils.Water", {}, "HcUtils.BaseResource"},
        {"HcUtils.Coin", {}, "HcUtils.BaseResource"},
        {"HcUtils.CoinsDepot", {}, "HcUtils.SimpleDepot"},
        {"HcUtils.EffectsList", {"list", "template", "parent"}, nullptr},
        {"HcUtils.EffectsManager",
         {"defaultEffect", "addCoinEffect", "addFruitEffect", "dustEffect"},
         "Engine.Component"},
        {"HcUtils.AddFruitIncome",
         {"rotationParent", "graphics", "text", "duration", "distance", "tempColor"},
         "Engine.Component"},
        {"HcUtils.FruitResource", {"rigidbody", "collider"}, "HcUtils.BaseResource"},
        {"HcUtils.Apple", {}, "HcUtils.FruitResource"},
        {"HcUtils.Lemon", {}, "HcUtils.FruitResource"},
        {"HcUtils.Cherry", {}, "HcUtils.FruitResource"},
        {"HcUtils.ResourceInfo", {"type", "template", "icon"}, nullptr},
        {"HcUtils.ResourceManager", {"infos"}, "Engine.Component"},
        {"HcUtils.IDepot", {}, nullptr},
        {"HcUtils.IResource", {}, nullptr},
        {"HcUtils.IValidatable", {}, nullptr},
    };
    // Making the fixture is what registers the types; no scene is needed to look them up.
    KitFixture kit;
    const Engine::TypeRegistry& registry = kit.engine.types();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullName);
        const Engine::TypeInfo* type = registry.FindByName(c.fullName, true);
        // Asserts rather than expects, because the pointer is read just below.
        ASSERT_NE(type, nullptr);
        std::vector<std::string> names;
        for (const Engine::FieldInfo& field : type->fields) names.push_back(field.name);
        // Compares order as well as names, and an empty list demands that the type has no fields
        // of its own.
        EXPECT_THAT(names, ElementsAreArray(c.fields));
        if (c.base != nullptr) {
            ASSERT_NE(type->base, nullptr);
            EXPECT_EQ(type->base->fullName, c.base);
        }
    }
    const Engine::TypeInfo* kinds = registry.FindByName("HcUtils.ResourceType", true);
    ASSERT_NE(kinds, nullptr);
    std::vector<std::string> names;
    // Joins name and number so that one comparison covers both. The numbers matter beyond this
    // test: MakeResourceRegistry casts 0, 1, 2 and so on to kinds.
    for (const Engine::EnumValue& value : kinds->enumValues)
        names.push_back(value.name + "=" + std::to_string(value.value));
    EXPECT_THAT(names, ElementsAreArray({"Default=0", "Water=1", "Apple=2", "Lemon=3", "Cherry=4", "Coin=5"}));
}

// The registry and its unit templates as a scene file writes them; units made from a template keep
// its scene values.
TEST(KitTypes, RegistryLoadsFromTheSceneFormAndMakesUnitsFromItsTemplates) {
    // No registry is made in code, so the one found below can only come from the scene text.
    KitFixture kit(-1);
    // The reference names id 4, the Water component, not id 3, the object that holds it. The
    // Default entry has no template, which has to load as well.
    ASSERT_TRUE(kit.engine.LoadScene(R"({"objects": [
        {"id": 1, "name": "Resources", "components": [
            {"id": 2, "type": "HcUtils.ResourceManager", "fields": {"infos": [
                {"type": "Default"},
                {"type": "Water", "template": {"ref": 4}}]}}]},
        {"id": 3, "name": "WaterUnit", "active": false, "components": [
            {"id": 4, "type": "HcUtils.Water", "fields": {"_gravity": -20, "_minDistance": 0.5}}]}]})"));
    HcUtils::ResourceManager* registry = HcUtils::ResourceManager::instance();
    ASSERT_NE(registry, nullptr);
    ASSERT_EQ(registry->infos.size(), 2u);
    HcUtils::ResourceInfo* water = registry->GetResourceInfo(ResourceType::Water);
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->type, ResourceType::Water);
    // True only if the reference was resolved, even though the template's object is inactive.
    ASSERT_TRUE(water->unitTemplate);
    // The cast proves that the unit has the template's own class and is not a plain BaseResource.
    auto* unit = dynamic_cast<HcUtils::Water*>(water->GetIstance());
    ASSERT_NE(unit, nullptr);
    // The template must stay untouched for later units, so the caller has to get another object.
    EXPECT_NE(unit, water->unitTemplate.Get());
    // The values written in the scene have to reach the copy.
    EXPECT_FLOAT_EQ(unit->_gravity, -20.0f);
    EXPECT_FLOAT_EQ(unit->_minDistance, 0.5f);
    // The template is inactive in the scene, so the unit must have been switched on when it was
    // handed out.
    EXPECT_TRUE(unit->gameObject().activeInHierarchy());
    EXPECT_EQ(unit->transform().parent(), &registry->transform());
}

}  // namespace
