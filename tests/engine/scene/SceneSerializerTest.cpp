/*
 * Feeds scene JSON to the engine through a fixture and checks the objects, fields and log output
 * that result. A successful load is judged by finding objects by name in the running engine and by
 * the hook calls recorded in Events(); a rejected one by its single logged error and by the
 * earlier scene still standing. The last test goes the other way and compares the JSON written
 * from live objects. The recorder is shared by the whole process, so the fixture clears it for
 * each test, and the table of bad files clears it again for each case.
 */
#include "engine/scene/SceneSerializer.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneService.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "SceneTestTypes.h"

namespace {

using Engine::GameObject;
using SceneTest::Door;
using SceneTest::Events;
using SceneTest::Named;
using SceneTest::Names;
using SceneTest::Peeker;
using testing::ElementsAre;
using testing::HasSubstr;

class SceneSerializerTest : public testing::Test {
protected:
    // The engine member is built before the constructor body runs, so the clear drops anything
    // recorded while it starts as well as what the previous test left behind.
    SceneSerializerTest() : engine(SceneTest::FixtureOptions()) { Events().Clear(); }

    TestSupport::EngineFixture engine;
};

TEST_F(SceneSerializerTest, BuildsObjectsWithTheirHierarchyAndTransforms) {
    ASSERT_TRUE(engine.LoadScene(R"({"objects": [
        {"id": 1, "name": "Root", "tag": "Player", "layer": 8, "position": [1, 2, 3], "scale": [2, 2, 2]},
        {"id": 2, "name": "Second", "parent": 1, "active": false, "euler": [0, 90, 0]},
        {"id": 3, "name": "First", "parent": 1, "rotation": [0, 0, 0, 1]},
        {"id": 4, "name": "Grandchild", "parent": 2},
        {"name": "Other"}
    ]})"));
    // The order is that of the file, not of a walk through the hierarchy: depth first,
    // "Grandchild" would come right after its parent "Second" and before "First".
    EXPECT_THAT(Names(), ElementsAre("Root", "Second", "First", "Grandchild", "Other"));
    GameObject& root = *Named("Root");
    EXPECT_EQ(root.tag(), "Player");
    EXPECT_EQ(root.layer(), 8);
    EXPECT_EQ(root.transform().localPosition(), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(root.transform().localScale(), Engine::Vector3(2, 2, 2));
    // This has to stop the test on failure, because the next lines index both children. Siblings
    // keep their order in the file, so id 2 is child 0 and id 3 is child 1.
    ASSERT_EQ(root.transform().childCount(), 2);
    EXPECT_EQ(root.transform().GetChild(0).name(), "Second");
    EXPECT_EQ(root.transform().GetChild(1).name(), "First");
    GameObject& second = *Named("Second");
    EXPECT_FALSE(second.activeSelf());
    // "Grandchild" has no "active" key of its own; it is inactive only because its parent "Second"
    // is. "First" hangs directly under the active root and is not affected by its sibling.
    EXPECT_FALSE(Named("Grandchild")->activeInHierarchy());
    EXPECT_TRUE(Named("First")->activeInHierarchy());
    // The file gives the three angles in the order that Quaternion::Euler takes them, so 90 is the
    // second one here as well.
    EXPECT_TRUE(second.transform().localRotation() == Engine::Quaternion::Euler(0, 90, 0));
    // This object has just a name. Without "parent" it becomes a root, and without "tag" it gets
    // "Untagged"; "id" can be left out when nothing refers to the object.
    EXPECT_EQ(Named("Other")->transform().parent(), nullptr);
    EXPECT_EQ(Named("Other")->tag(), "Untagged");
}

// A and B refer to each other, so no order of the file would let each reference be resolved as its
// object is read. One component uses the short type name and the other the full one; both must
// give a Door.
TEST_F(SceneSerializerTest, ResolvesReferencesBetweenObjectsAndComponents) {
    ASSERT_TRUE(engine.LoadScene(R"({"objects": [
        {"id": 1, "name": "A", "components": [
            {"id": 10, "type": "Door", "fields": {"target": {"ref": 2}, "partner": {"ref": 20}, "anchor": {"ref": 2}}}]},
        {"id": 2, "name": "B", "components": [
            {"id": 20, "type": "Tests.Scene.Door", "enabled": false, "fields": {"partner": {"ref": 1}, "target": null}}]}
    ]})"));
    Door& a = *Named("A")->GetComponent<Door>();
    Door& b = *Named("B")->GetComponent<Door>();
    // The number 2 stands in two fields of A and gives a different thing in each: the type of the
    // field decides what the id is resolved to.
    EXPECT_EQ(a.target.Get(), Named("B"));
    EXPECT_EQ(a.partner.Get(), &b);
    // An object's id in a transform field means that object's transform.
    EXPECT_EQ(a.anchor.Get(), &Named("B")->transform());
    // An object's id in a component field means its component of that type.
    EXPECT_EQ(b.partner.Get(), &a);
    EXPECT_FALSE(b.enabled());
    // A null in the file is a valid value that leaves the handle empty; it is not reported as a
    // bad reference.
    EXPECT_EQ(b.target.Get(), nullptr);
}

TEST_F(SceneSerializerTest, CreationStepsRunAfterEveryFieldIsSet) {
    // The peeker comes first and reads a door that is listed after it.
    ASSERT_TRUE(engine.LoadScene(R"({"objects": [
        {"id": 1, "name": "P", "components": [{"type": "Peeker", "fields": {"door": {"ref": 3}}}]},
        {"id": 2, "name": "D", "components": [{"id": 3, "type": "Door", "fields": {"delay": 2.5, "label": "set"}}]}
    ]})"));
    // The values tell the failures apart: -1 and "not awoken" would mean that Awake did not run or
    // had no door, while 1.0, the default delay of Door, would mean that Awake ran before the
    // door's fields were set.
    const Peeker& peeker = *Named("P")->GetComponent<Peeker>();
    EXPECT_EQ(peeker.seenDelay, 2.5f);
    EXPECT_EQ(peeker.seenLabel, "set");
    EXPECT_THAT(Events(), ElementsAre("P.Peeker.Awake", "D.Door.Awake", "D.Door.OnEnable"));
    // Awake and OnEnable have already run inside the load, but Start waits for the first frame, so
    // it can be looked for only after a step.
    engine.StepFrame();
    EXPECT_THAT(Events(), testing::Contains("D.Door.Start"));
}

// The scene lists a transform among the components, so the loader must swap the object's transform
// without losing what else the file says about it. The checks cover its position, the references
// to it, its children and the number of transforms.
TEST_F(SceneSerializerTest, ATransformEntryReplacesTheTransformWithItsKind) {
    ASSERT_TRUE(engine.LoadScene(R"({"objects": [
        {"id": 1, "name": "Panel", "position": [4, 5, 6], "components": [
            {"id": 2, "type": "WideTransform", "fields": {"width": 3.5}}, {"type": "Door", "fields": {"anchor": {"ref": 2}}}]},
        {"id": 3, "name": "Label", "parent": 1, "components": [{"type": "Engine.Transform"}]}
    ]})"));
    GameObject& panel = *Named("Panel");
    // transform() returns the base type, so the cast shows whether the object really carries the
    // listed kind.
    auto* wide = dynamic_cast<SceneTest::WideTransform*>(&panel.transform());
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->width, 3.5f);
    // The position is a key of the object, not of the component entry, and still has to end up on
    // the transform that stays.
    EXPECT_EQ(wide->localPosition(), Engine::Vector3(4, 5, 6));
    // Id 2 belongs to the transform entry, so the door's anchor must be the final transform.
    EXPECT_EQ(panel.GetComponent<Door>()->anchor.Get(), wide);
    // The child names object 1 as its parent and must hang under the new transform.
    EXPECT_EQ(Named("Label")->transform().parent(), wide);
    // An entry with the plain transform type describes the one the object has and must not add a
    // second.
    EXPECT_EQ(Named("Label")->GetComponents<Engine::Transform>().size(), 1u);
}

TEST_F(SceneSerializerTest, ABadFileGivesOneErrorNamingTheFileAndThePlaceAndBuildsNothing) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The expected texts are matched as parts of the message, so the entries without the file name
    // check only the part after it. Numbers and order matter in some cases: 1e10 is above
    // 2147483647, the largest Int32, and parent 2 does exist but is listed after its child, which
    // is refused just like a missing one.
    const Case cases[] = {
        {R"({"objects": [ {"name": "Root",} ]})", "Scenes/Main.json: not valid JSON: parse error at line 1, column"},
        {R"([])", "Scenes/Main.json: expected an object with \"objects\""},
        {R"({"things": []})", "Scenes/Main.json: unknown key 'things'"},
        {R"({"objects": [{"name": "Root", "components": [{"type": "Windows"}]}]})",
         "Scenes/Main.json: object 'Root' component 'Windows': unknown component type 'Windows'"},
        {R"({"objects": [{"name": "Root", "components": [{"type": "Door", "fields": {"delay": "soon"}}]}]})",
         "Scenes/Main.json: object 'Root' component 'Door' field 'delay': expected a number"},
        {R"({"objects": [{"name": "Root", "components": [{"type": "Door", "fields": {"dleay": 1}}]}]})",
         "Scenes/Main.json: object 'Root' component 'Door': unknown field 'dleay' of 'Door'"},
        {R"({"objects": [{"name": "Root", "components": [{"type": "Door", "fields": {"count": 1e10}}]}]})",
         "Scenes/Main.json: object 'Root' component 'Door' field 'count': the value 10000000000.0 does not fit a Int32"},
        {R"({"objects": [{"name": "Root", "components": [{"type": "Door", "fields": {"partner": {"ref": 9}}}]}]})",
         "field 'partner': no object or component with id 9 in this file"},
        {R"({"objects": [{"id": 1, "name": "Root", "components": [{"type": "Peeker", "fields": {"door": {"ref": 1}}}]}]})",
         "component 'Peeker' field 'door': the reference {\"ref\":1} is not a Door"},
        {R"({"objects": [{"name": "Root", "components": [{"type": "Door", "fields": {"target": {"template": "X"}}}]}]})",
         "field 'target': no template 'X'"},
        {R"({"objects": [{"name": "Root", "components": [{"type": "Door", "fields": {"target": 5}}]}]})",
         "field 'target': expected null, {\"ref\": id} or {\"template\": \"Name\"}"},
        {R"({"objects": [{"id": 1, "name": "A"}, {"id": 1, "name": "B"}]})", "object 'B': id 1 is used twice"},
        {R"({"objects": [{"id": 1, "name": "A", "parent": 2}, {"id": 2, "name": "B"}]})",
         "object 'A': parent 2 is not an object listed before it"},
        {R"({"objects": [{"name": "A", "postion": [1, 2, 3]}]})", "object 'A': unknown key 'postion'"},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         "object 'A': \"position\" must be an array of 3 numbers"},
        {R"({"objects": [{"name": "A", "layer": 40}]})", "object 'A': \"layer\" must be a whole number from 0 to 31"},
        {R"({"objects": [{"name": "A", "rotation": [0, 0, 0, 1], "euler": [0, 0, 0]}]})", "not both"},
        {R"({"objects": [{"name": "A", "components": [{"type": "AbstractPart"}]}]})",
         "component 'AbstractPart': 'AbstractPart' is abstract and cannot be added"},
        {R"({"objects": [{"name": "A", "components": [{"type": "GardenSettings"}]}]})",
         "'GardenSettings' is not a component type"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Transform"}, {"type": "WideTransform"}]}]})",
         "the object already has a transform entry"},
        {R"({"objects": [{"name": "A", "components": [{"fields": {}}]}]})",
         "object 'A' components[0]: missing \"type\""},
        {R"({"objects": [3]})", "Scenes/Main.json: objects[0]: expected an object"},
    };
    // A good scene is loaded first, so that every refused file has something it could wrongly
    // replace. Its own name makes the check on the active scene's name meaningful.
    ASSERT_TRUE(
        engine.LoadScene(R"({"objects": [{"name": "Before", "components": [{"type": "Door"}]}]})", "Before.json"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The door of "Before" recorded its Awake and OnEnable when it was loaded. Without this
        // clear they would still be there in the first case and the check for no events would
        // fail.
        Events().Clear();
        TestSupport::LogCapture log;
        EXPECT_FALSE(engine.LoadScene(c.text, "Scenes/Main.json"));
        // A list with one matcher also fixes the count: a second error for the same file fails the
        // case even if its text is right.
        EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr(c.error)));
        // Nothing of the bad file exists and no hook ran; the old scene stays.
        EXPECT_THAT(Names(), ElementsAre("Before"));
        // Bad field values are found when the objects have already been made. For those cases an
        // empty record means that the unfinished objects went away without Awake and also without
        // OnDestroy, which Door would have recorded.
        EXPECT_THAT(Events(), testing::IsEmpty());
        EXPECT_EQ(engine.runtime().scenes().activeScene().name, "Before");
    }
}

TEST_F(SceneSerializerTest, EveryProblemOfAFileIsReportedInTheOneError) {
    TestSupport::LogCapture log;
    EXPECT_FALSE(engine.LoadScene(R"({"objects": [{"name": "A", "components": [
        {"type": "Door", "fields": {"delay": "x", "count": "y"}}, {"type": "Nope"}]}]})",
                                  "Scenes/Main.json"));
    ASSERT_EQ(log.Errors().size(), 1u);
    // This file mixes an unknown type with two bad fields. The one error has to name the type;
    // nothing is asserted here about the fields.
    EXPECT_THAT(log.Errors()[0], HasSubstr("unknown component type 'Nope'"));
    // Field problems are found once the objects exist, so a file with only those lists them all.
    log.Clear();
    // The capture was cleared before this load; otherwise the first file's error would still count
    // and the size would be 2.
    EXPECT_FALSE(engine.LoadScene(R"({"objects": [{"name": "A", "components": [
        {"type": "Door", "fields": {"delay": "x", "count": "y"}}]}]})",
                                  "Scenes/Main.json"));
    ASSERT_EQ(log.Errors().size(), 1u);
    // Both bad values must be in the same message, so the check of fields cannot stop at the first
    // one.
    EXPECT_THAT(log.Errors()[0], HasSubstr("field 'delay'"));
    EXPECT_THAT(log.Errors()[0], HasSubstr("field 'count'"));
}

TEST_F(SceneSerializerTest, WriteGivesTheFormThatBuildsTheSameObjects) {
    ASSERT_TRUE(engine.LoadScene(R"({"objects": [
        {"id": 1, "name": "Root", "position": [0.1, 2, 3], "components": [
            {"id": 5, "type": "Door", "fields": {"delay": 0.3, "target": {"ref": 2}, "partner": {"ref": 5}}}]},
        {"id": 2, "name": "Kid", "parent": 1, "active": false, "layer": 3}
    ]})"));
    const GameObject& root = *Named("Root");
    // Only the root is passed, yet two objects are expected: the writer follows the hierarchy and
    // brings "Kid" along.
    const nlohmann::ordered_json form = Engine::SceneSerializer::Write({&root}, {});
    EXPECT_EQ(form["objects"].size(), 2u);
    // The transform is written as the first component, although the loaded text had no entry for
    // it. That is why the door is found at index 1 below.
    EXPECT_EQ(form["objects"][0]["components"][0]["type"], "Engine.Transform");
    // The text is compared because it shows the rounding. The float nearest to 0.1, widened to
    // double, would print as 0.10000000149011612, so the writer has to choose the short form. The
    // 2 comes back as 2.0 because it is written as a floating-point number.
    EXPECT_EQ(form["objects"][0]["position"].dump(), "[0.1,2.0,3.0]");
    // Ids are compared with each other and not with the 1, 2 and 5 of the input, so the writer may
    // number things as it likes as long as references agree.
    EXPECT_EQ(form["objects"][1]["parent"], form["objects"][0]["id"]);
    const auto& door = form["objects"][0]["components"][1];
    EXPECT_EQ(door["fields"]["delay"].dump(), "0.3");
    // The inner pair starts with a string, so the JSON library reads the braces as an object with
    // the key "ref" and not as an array.
    EXPECT_EQ(door["fields"]["target"], (nlohmann::ordered_json{{"ref", form["objects"][1]["id"]}}));
    // The door refers to itself, and the reference must carry the id of the component, not that of
    // the object it sits on.
    EXPECT_EQ(door["fields"]["partner"], (nlohmann::ordered_json{{"ref", door["id"]}}));
}

}  // namespace
