/*
 * Shows that the kit's scene components can be created from type names and fields in scene data,
 * and that their registration needs only the engine's types. The first test writes assets, loads a
 * JSON scene, steps one frame and then reads mostly what the components did with their fields: the
 * theme applied, the cameras gathered, the objects switched off. The second fills a bare registry,
 * finalizes it and looks types up by name.
 */
#include "kit/scene/KitSceneTypes.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/EngineTypes.h"
#include "kit/scene/CameraSelector.h"
#include "kit/scene/CameraSwitch.h"
#include "kit/scene/CharacterSkinSetter.h"
#include "kit/scene/FogDisabler.h"
#include "kit/scene/MaterialThemeSetter.h"
#include "kit/scene/ObjectSelector.h"
#include "kit/scene/SimpleRagdoll.h"
#include "kit/scene/SkyBoxThemeSetter.h"
#include "kit/scene/SpriteThemeSetter.h"
#include "tests/kit/scene/KitSceneTestSupport.h"

namespace {

using Engine::GameObject;

// The name must belong to an active object: Find returns null for one that is switched off, and
// the result is dereferenced here.
GameObject& Named(const std::string& name) { return *GameObject::Find(name); }

class KitSceneTypesTest : public KitSceneTests::KitSceneTest {};

// Faults caught: a scene field not registered (or under another name), materials and sprites not
// read by asset name, references to objects and components not resolved, the rig not wired when a
// scene builds it.
TEST_F(KitSceneTypesTest, AGardenSceneLoadsFromItsSceneFields) {
    // The files are written before the scene is loaded, because its setters refer to these
    // materials by name.
    engine.WriteAsset("Resources/DaySky.json", R"({"color": {"r": 0.5, "g": 0.7, "b": 1, "a": 1}})");
    engine.WriteAsset("Resources/NightSky.json", R"({"color": {"r": 0, "g": 0, "b": 0.2, "a": 1}})");
    engine.WriteAsset("Resources/Grass.json", R"({"color": {"r": 0, "g": 1, "b": 0, "a": 1}})");
    engine.WriteAsset("Resources/Snow.json", R"({"color": {"r": 1, "g": 1, "b": 1, "a": 1}})");
    // The sprites need no file: the scene finds them by the names given here. They live until the
    // end of the test, so the badge can be compared with moon by address.
    Engine::Sprite sun("Sun", {8, 8});
    Engine::Sprite moon("Moon", {8, 8});
    // An id may stand on an object or on a component, and a ref can point to either: 10 and 40 are
    // renderers, while 31 is an object used where a transform is wanted. Refs 21, 22, 31, 32 and
    // 40 name things that come later in the list, so they can only be resolved once those have
    // been made.
    ASSERT_TRUE(engine.LoadScene(R"({"objects": [
        {"id": 1, "name": "Rig", "components": [
            {"type": "Engine.Camera"}, {"type": "Engine.CameraBrain"}, {"type": "HcUtils.CameraSwitch"},
            {"type": "HcUtils.FogDisabler"}]},
        {"id": 2, "name": "Wide", "parent": 1, "position": [0, 10, -10], "components": [{"type": "Engine.VirtualCamera"}]},
        {"id": 3, "name": "Close", "parent": 1, "active": false, "components": [{"type": "Engine.VirtualCamera"}]},
        {"name": "Themes", "components": [{"type": "HcUtils.ThemeSet", "fields": {"startSet": 1, "setsCount": 2}}]},
        {"name": "Ground", "components": [
            {"id": 10, "type": "Engine.MeshRenderer"},
            {"type": "HcUtils.MaterialThemeSetter", "fields": {"renderer": {"ref": 10}, "materials": ["Grass", "Snow"]}}]},
        {"name": "Sky", "components": [{"type": "HcUtils.SkyBoxThemeSetter", "fields": {"skyboxes": ["DaySky", "NightSky"]}}]},
        {"name": "Badge", "components": [
            {"type": "Engine.SpriteRenderer"},
            {"type": "HcUtils.SpriteThemeSetter", "fields": {"sprites": ["Sun", "Moon"]}}]},
        {"id": 20, "name": "Hats", "components": [{"type": "HcUtils.ObjectSelector", "fields": {"index": 4, "objects": [{"ref": 21}, {"ref": 22}]}}]},
        {"id": 21, "name": "Straw", "parent": 20},
        {"id": 22, "name": "Cap", "parent": 20},
        {"id": 30, "name": "Selector", "components": [{"type": "HcUtils.CameraSelector",
            "fields": {"cameras": [{"ref": 2}], "transforms": [{"ref": 31}], "cameraParent": {"ref": 32}, "cinematic": true}}]},
        {"id": 31, "name": "Mount"},
        {"id": 32, "name": "Dolly"},
        {"name": "Skin link", "components": [{"type": "HcUtils.CharacterSkinSetter", "fields": {"skin": {"ref": 40}}}]},
        {"name": "Ragdoll", "components": [{"type": "HcUtils.SimpleRagdoll", "fields": {"hips": {"ref": 31}, "Active": true}}]},
        {"name": "Character", "components": [{"id": 40, "type": "Engine.MeshRenderer"}]}
    ]})"));
    // The components' start work has to run before the checks, since the theme, the camera target
    // and the hat selection are results of it.
    engine.StepFrame();

    const auto& cameraSwitch = *Named("Rig").GetComponent<HcUtils::CameraSwitch>();
    EXPECT_EQ(HcUtils::CameraSwitch::instance(), &cameraSwitch);
    // Both Wide and Close count, although Close is inactive.
    EXPECT_EQ(cameraSwitch.cameras.size(), 2u);
    EXPECT_EQ(cameraSwitch.brain.Get(), Named("Rig").GetComponent<Engine::CameraBrain>());
    // The fixture put the index back to 0, so 1 can only come from the scene's startSet. Index 1
    // picks the second item of each themed list below: Snow, NightSky and Moon.
    EXPECT_EQ(HcUtils::ThemeSet::activeSet, 1);
    EXPECT_EQ(Named("Ground").GetComponent<Engine::MeshRenderer>()->sharedMaterial->name(), "Snow");
    ASSERT_NE(Engine::RenderSettings::skybox(), nullptr);
    // Compared by colour: a blue of 0.2 on black is NightSky, while DaySky has a blue of 1.
    EXPECT_EQ(Engine::RenderSettings::skybox()->color, Engine::Color(0, 0, 0.2f, 1));
    EXPECT_EQ(Named("Badge").GetComponent<Engine::SpriteRenderer>()->sprite.Get(), &moon);
    const auto& hats = *Named("Hats").GetComponent<HcUtils::ObjectSelector>();
    // The scene asks for index 4 with only two objects; it ends as 0, which leaves Straw on and
    // Cap off.
    EXPECT_EQ(hats.index, 0);
    EXPECT_TRUE(Named("Straw").activeSelf());
    EXPECT_EQ(GameObject::Find("Cap"), nullptr) << "switched off";
    const auto& selector = *Named("Selector").GetComponent<HcUtils::CameraSelector>();
    EXPECT_TRUE(selector.cinematic);
    EXPECT_EQ(selector.cameraParent.Get(), &Named("Dolly").transform());
    // Loading cinematic as true does not move the target by itself; it stays on the mounting
    // point, since StartCinematic was not called.
    EXPECT_EQ(selector.targetTransform.Get(), &Named("Mount").transform());
    // The field holds a plain component, so a renderer is enough to show that the reference was
    // resolved, even though it is no skin view.
    EXPECT_EQ(Named("Skin link").GetComponent<HcUtils::CharacterSkinSetter>()->skin.Get(),
              Named("Character").GetComponent<Engine::MeshRenderer>());
    EXPECT_TRUE(Named("Ragdoll").GetComponent<HcUtils::SimpleRagdoll>()->Active);
    EXPECT_NE(Named("Rig").GetComponent<HcUtils::FogDisabler>(), nullptr);
}

// Faults caught: the kit needing more than the engine's list registered by its caller, a setter base
// that scene data could create, the skin-link interfaces or the timer value missing.
TEST(KitSceneTypes, RegistersOnTheEngineTypesAlone) {
    // A registry of its own, without the foundation, UI and services types that the fixture would
    // add.
    Engine::TypeRegistry registry;
    Engine::RegisterEngineTypes(registry);
    HcUtils::RegisterKitSceneTypes(registry);
    registry.Finalize();
    const Engine::TypeInfo* setter = registry.FindByName("HcUtils.ThemeSetter", true);
    ASSERT_NE(setter, nullptr);
    // The abstract mark is what keeps scene data from creating the base itself.
    EXPECT_TRUE(setter->isAbstract);
    // The interfaces and HcUtils.Process must be findable by name although they are not used as
    // components in the scene above. Engine.MeshRenderer shows that the engine's own entries are
    // still there after the kit's were added.
    for (const char* name :
         {"HcUtils.ISkinController", "HcUtils.ISkinSettable", "HcUtils.Process", "Engine.MeshRenderer"}) {
        EXPECT_NE(registry.FindByName(name, true), nullptr) << name;
    }
    const Engine::TypeInfo* fog = registry.FindByName("HcUtils.FogColorThemeSetter", true);
    ASSERT_NE(fog, nullptr);
    // Inheritance has to be registered too: a concrete setter must be recognised as a ThemeSetter
    // through its type information.
    EXPECT_TRUE(fog->Is(*setter));
}

}  // namespace
