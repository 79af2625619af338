/*
 * Checks how assets are loaded by name: as settings objects, as templates of game objects and as
 * plain text. Each test writes files below Resources/ in the fixture's asset folder and then asks
 * for them without that folder, usually without the extension. A loaded asset is kept and handed
 * out again, so cases that need different text under one name each start a fresh engine. Failures
 * show as a null result plus a log entry, which is why the log capture has to start before the
 * load.
 */
#include "engine/scene/ResourceService.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Files.h"
#include "engine/runtime/Runtime.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "PomvaleBuildPaths.h"
#include "SceneTestTypes.h"

namespace {

using Engine::GameObject;
using Engine::Resources;
using SceneTest::Door;
using SceneTest::Events;
using SceneTest::FancySettings;
using SceneTest::GardenSettings;
using testing::ElementsAre;
using testing::HasSubstr;

// Starts each test with an engine that has loaded no assets and with an emptied event log, so an
// empty log later proves that no template ran a hook.
class ResourceServiceTest : public testing::Test {
protected:
    ResourceServiceTest() : engine(SceneTest::FixtureOptions()) { Events().Clear(); }

    TestSupport::EngineFixture engine;
};

TEST_F(ResourceServiceTest, AMissingAssetIsNoError) {
    TestSupport::LogCapture log;
    EXPECT_EQ(Resources::Load<GardenSettings>("GardenSettings"), nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("Nothing"), nullptr);
    EXPECT_EQ(Resources::LoadText("Nothing"), std::nullopt);
    // Absence is a normal answer, told by nullptr or nullopt alone. Callers may probe for an
    // optional asset without filling the log.
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
    EXPECT_THAT(log.Warnings(), testing::IsEmpty());
}

TEST_F(ResourceServiceTest, AnAssetsFieldsApplyOverTheConstructorDefaultsAndStayTheSameObject) {
    engine.WriteAsset("Resources/GardenSettings.json", R"({"speed": 9, "ratio": 0.25})");
    GardenSettings* settings = Resources::Load<GardenSettings>("GardenSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->speed, 9);
    EXPECT_EQ(settings->ratio, 0.25f);
    // The asset does not mention the title, so the constructor's value stays. A field left out is
    // not reset to empty or zero.
    EXPECT_EQ(settings->title, "Garden");
    EXPECT_EQ(settings->name(), "GardenSettings");
    settings->speed = 11;
    EXPECT_EQ(Resources::Load<GardenSettings>("GardenSettings"), settings);
    // The asset still says 9. Getting 11 shows that a second load returns the live object and does
    // not read the asset again, so a change made by one caller is seen by all later ones.
    EXPECT_EQ(Resources::Load<GardenSettings>("GardenSettings")->speed, 11);
}

TEST_F(ResourceServiceTest, TheWrappedFormPicksASubclass) {
    engine.WriteAsset("Resources/Fancy.json",
                      R"({"type": "Tests.Scene.FancySettings", "fields": {"extra": 3, "title": "Fancy"}})");
    // The wrapped form may leave out "type", in which case the class asked for is created.
    engine.WriteAsset("Resources/Plain.json", R"({"fields": {"speed": 2}})");
    GardenSettings* fancy = Resources::Load<GardenSettings>("Fancy");
    ASSERT_NE(dynamic_cast<FancySettings*>(fancy), nullptr);
    EXPECT_EQ(static_cast<FancySettings*>(fancy)->extra, 3);
    EXPECT_EQ(fancy->title, "Fancy");
    // Asking by the subclass gives the object already loaded as the base class, not a second one.
    EXPECT_EQ(Resources::Load<FancySettings>("Fancy"), fancy);
    GardenSettings* plain = Resources::Load<GardenSettings>("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->speed, 2);
    // Asked for as the subclass, a base-class asset is not that class.
    TestSupport::LogCapture log;
    // The asset was loaded above as a plain GardenSettings. The mismatch gives nullptr and a
    // warning, not an error, and the message names both classes.
    EXPECT_EQ(Resources::Load<FancySettings>("Plain"), nullptr);
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("'Plain' is a GardenSettings, not a FancySettings")));
}

TEST_F(ResourceServiceTest, ABadAssetIsAnErrorNamingItsFileAndField) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each bad text fails at a different step: a value of the wrong type, an unknown field, broken
    // JSON, a top level that is no object, a type outside the requested class, and two forms of
    // reference an asset cannot resolve. The trailing comma in the third is what makes it invalid
    // JSON.
    const Case cases[] = {
        {R"({"speed": "fast"})", "Resources: Resources/GardenSettings.json field 'speed': expected a whole number"},
        {R"({"sped": 1})", "Resources/GardenSettings.json: unknown field 'sped' of 'GardenSettings'"},
        {R"({"speed": 1,})", "Resources/GardenSettings.json: not valid JSON: parse error"},
        {R"([1, 2])", "Resources/GardenSettings.json: expected an object of fields"},
        {R"({"type": "Door", "fields": {}})", "\"type\" \"Door\" is not a registered GardenSettings class"},
        {R"({"prefab": {"ref": 1}})", "field 'prefab': an asset refers only to templates"},
        {R"({"prefab": {"template": "Missing"}})", "field 'prefab': no template 'Missing'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // All cases use the same asset name, so each needs an engine that has not yet dealt with
        // it.
        TestSupport::EngineFixture fresh(SceneTest::FixtureOptions());
        fresh.WriteAsset("Resources/GardenSettings.json", c.text);
        TestSupport::LogCapture log;
        EXPECT_EQ(Resources::Load<GardenSettings>("GardenSettings"), nullptr);
        // The matcher list has one entry, so a bad asset must log exactly one error. A second
        // message following from the first would fail the case.
        EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr(c.error)));
    }
    TestSupport::LogCapture log;
    // No asset of this name was written, yet an error is logged, unlike for a merely missing
    // asset: an unregistered class is reported whether or not there is anything to load.
    EXPECT_EQ(Resources::Load<SceneTest::UnknownSettings>("UnknownSettings"), nullptr);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("its class is not registered")));
}

TEST_F(ResourceServiceTest, TemplatesNeverRunHooksAndAreNeverFound) {
    engine.WriteAsset("Resources/Crate.json", R"({"objects": [
        {"id": 1, "name": "Crate", "components": [{"type": "Door", "fields": {"target": {"ref": 2}}}]},
        {"id": 2, "name": "Lid", "parent": 1, "components": [{"type": "Door"}]}
    ]})");
    GameObject* crate = Resources::Load<GameObject>("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("Crate"), crate);
    // Asking for a component type loads the same template and returns the component on its root,
    // so no second template is built.
    EXPECT_EQ(Resources::Load<Door>("Crate"), crate->GetComponent<Door>());
    // Steps some frames so that a hook which is merely delayed would show up as well.
    engine.StepFrames(3);
    EXPECT_THAT(Events(), testing::IsEmpty());
    EXPECT_EQ(GameObject::Find("Crate"), nullptr);
    EXPECT_EQ(GameObject::Find("Lid"), nullptr);
    EXPECT_THAT(engine.runtime().FindObjectsOfType<Door>(true), testing::IsEmpty());
    EXPECT_THAT(engine.runtime().AllGameObjects(), testing::IsEmpty());
    // Although no hook has run, references inside the template are already connected, here from
    // the crate's door to its child Lid.
    EXPECT_EQ(crate->GetComponent<Door>()->target.Get(), &crate->transform().GetChild(0).gameObject());
}

TEST_F(ResourceServiceTest, ScenesAndAssetsReferToTemplatesByName) {
    engine.WriteAsset("Resources/Crate.json", R"({"objects": [{"name": "Crate", "components": [{"type": "Door"}]}]})");
    engine.WriteAsset("Resources/GardenSettings.json", R"({"prefab": {"template": "Crate"}})");
    // The same template name is resolved by field type: target holds a game object and gets the
    // template's root, while partner holds a door and gets the Door component on that root.
    ASSERT_TRUE(engine.LoadScene(R"({"objects": [{"name": "Spawner", "components": [
        {"type": "Door", "fields": {"target": {"template": "Crate"}, "partner": {"template": "Crate"}}}]}]})"));
    Door& spawner = *GameObject::Find("Spawner")->GetComponent<Door>();
    GameObject* crate = Resources::Load<GameObject>("Crate");
    // The scene triggered the first load and this call comes later, yet both give the same object.
    // References and direct loads share one template.
    EXPECT_EQ(spawner.target.Get(), crate);
    EXPECT_EQ(spawner.partner.Get(), crate->GetComponent<Door>());
    EXPECT_EQ(Resources::Load<GardenSettings>("GardenSettings")->prefab.Get(), crate);
    // A scene load leaves templates alone.
    ASSERT_TRUE(engine.LoadScene(R"({"objects": []})"));
    // The address is compared with the one from before the scene change, so a template that had
    // been dropped and loaded again would not be expected to match.
    EXPECT_EQ(Resources::Load<GameObject>("Crate"), crate);
}

TEST_F(ResourceServiceTest, BadTemplatesAreErrors) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The root count is checked in both directions, two and none. The third text names its own
    // template while that is still being loaded, which has to end in an error and not in endless
    // loading. The last shows that a field error also names the object and the component it lies
    // in.
    const Case cases[] = {
        {R"({"objects": [{"name": "A"}, {"name": "B"}]})",
         "Resources/Bad.json: a template holds exactly one root object, not 2"},
        {R"({"objects": []})", "a template holds exactly one root object, not 0"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Door", "fields": {"target": {"template": "Bad"}}}]}]})",
         "field 'target': the template 'Bad' refers to itself"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Door", "fields": {"count": "x"}}]}]})",
         "Resources/Bad.json: object 'A' component 'Door' field 'count': expected a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TestSupport::EngineFixture fresh(SceneTest::FixtureOptions());
        fresh.WriteAsset("Resources/Bad.json", c.text);
        TestSupport::LogCapture log;
        EXPECT_EQ(Resources::Load<GameObject>("Bad"), nullptr);
        EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr(c.error)));
    }
}

TEST_F(ResourceServiceTest, TextAssetsAreFoundWithOrWithoutTheirExtension) {
    engine.WriteAsset("Resources/notes.txt", "plain text");
    engine.WriteAsset("Resources/manifest.json", R"({"a": 1})");
    engine.WriteAsset("Resources/exact", "exact");
    // Asking for "notes" finds notes.txt and asking for "manifest" finds manifest.json, while a
    // name that matches a file as it stands, such as "exact", needs no extension.
    EXPECT_EQ(Resources::LoadText("notes"), "plain text");
    EXPECT_EQ(Resources::LoadText("notes.txt"), "plain text");
    EXPECT_EQ(Resources::LoadText("manifest"), R"({"a": 1})");
    EXPECT_EQ(Resources::LoadText("exact"), "exact");
}

// What the build generated (the BuildInfo asset) lies in a folder of the build, in the layout of the
// assets, and is taken before a packaged resource of the same name.
TEST(ResourceService, AGeneratedResourceIsTakenBeforeAPackagedOne) {
    // Describes which of the two folders holds the asset and which speed must come out; nullopt
    // means the load gives nothing. The packaged asset says 1 and the generated one 2, so the
    // number tells which was taken.
    struct Case {
        const char* name;
        const char* packaged;    // nullptr: none
        const char* generated;   // nullptr: none
        bool generatedFolder;    // false: the generated folder named does not exist
        std::optional<int> speed;
    };
    const Case cases[] = {
        {"packaged only", R"({"speed": 1})", nullptr, true, 1},
        {"generated only", nullptr, R"({"speed": 2})", true, 2},
        {"both", R"({"speed": 1})", R"({"speed": 2})", true, 2},
        {"neither", nullptr, nullptr, true, std::nullopt},
        {"no generated folder", R"({"speed": 1})", nullptr, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the engine, so the folder is removed only after the engine that reads
        // from it is gone.
        TestSupport::TempDir generated;
        TestSupport::EngineFixtureOptions options = SceneTest::FixtureOptions();
        // The "missing" path is never created. A named folder that does not exist must count as an
        // empty one: the packaged asset is used and no error is logged.
        options.generatedAssetsDir = c.generatedFolder ? generated.Path() : generated / "missing";
        TestSupport::EngineFixture engine(options);
        if (c.packaged != nullptr) engine.WriteAsset("Resources/GardenSettings.json", c.packaged);
        // The assets are written after the engine has started, so this also relies on both folders
        // being searched at the time of the load.
        if (c.generated != nullptr) {
            std::filesystem::create_directories(generated / "Resources");
            generated.WriteFile("Resources/GardenSettings.json", c.generated);
        }
        TestSupport::LogCapture log;
        GardenSettings* settings = Resources::Load<GardenSettings>("GardenSettings");
        // Turns a null result into nullopt, so one comparison covers both the found and the absent
        // cases without reading through a null pointer.
        EXPECT_EQ(settings != nullptr ? std::optional<int>(settings->speed) : std::nullopt, c.speed);
        const std::optional<std::string> text = Resources::LoadText("GardenSettings");
        // Text loading must agree on whether the asset exists. Which of the two texts was returned
        // is not compared here.
        EXPECT_EQ(text.has_value(), c.speed.has_value());
        EXPECT_THAT(log.Errors(), testing::IsEmpty());
    }
}

// A runtime on the project's assets (none named, as the game runs) finds the BuildInfo asset that
// configuring this build wrote into its folder.
TEST(ResourceService, TheProjectsAssetsComeWithWhatThisBuildGenerated) {
    // Lends its type registry to the runtime below, which is given only a pointer to it, so the
    // fixture is declared first and destroyed last.
    TestSupport::EngineFixture fixture(SceneTest::FixtureOptions());
    TestSupport::TempDir data;
    Engine::RuntimeOptions options;
    // Only the data folder and the types are set. The asset folders keep their defaults, since
    // those defaults are what is being tested.
    options.dataDir = data.Path();
    options.types = &fixture.types();
    Engine::Runtime runtime(std::move(options));
    const std::optional<std::string> written =
        Engine::Files::ReadAll(std::filesystem::path(POMVALE_GENERATED_ASSETS_DIR) / "Resources/BuildInfo.json");
    // Without this check, two missing results would compare as equal below and the test would pass
    // with nothing found.
    ASSERT_TRUE(written.has_value()) << "configuring the build writes the BuildInfo asset";
    // Asks this runtime's own service and not the static Resources, because the fixture has a
    // runtime of its own at the same time.
    EXPECT_EQ(runtime.resources().LoadText("BuildInfo"), written);
}

}  // namespace
