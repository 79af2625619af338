/*
 * Checks how copying an object tree behaves: which references are redirected, where the copy is
 * placed, and when its creation hooks run. Originals come from scenes given as JSON text, from
 * templates loaded as resources, or from objects created in code. The hooks write to one shared
 * event log, which the tests compare with an exact sequence. Because of that, events caused by
 * loading the original have to be cleared before the copy is made whenever they would mix with
 * those of the copy.
 */
#include "engine/scene/Instantiate.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ResourceService.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "SceneTestTypes.h"

namespace {

using Engine::GameObject;
using Engine::Instantiate;
using Engine::Vector3;
using SceneTest::Door;
using SceneTest::Events;
using SceneTest::Named;
using SceneTest::Peeker;
using testing::ElementsAre;

// Gives each test its own engine and an emptied event log. The log is reached through a free
// function and not held by the fixture, so without the clearing a test could see what an earlier
// one left.
class InstantiateTest : public testing::Test {
protected:
    InstantiateTest() : engine(SceneTest::FixtureOptions()) { Events().Clear(); }

    TestSupport::EngineFixture engine;
};

TEST_F(InstantiateTest, InnerReferencesPointToTheCopiesAndOuterOnesStay) {
    // Objects and components share one id space, and a reference is resolved by the type of the
    // field: ref 3 names the object Root, yet the anchor field receives its transform. Ref 2
    // points outside the copied tree, while refs 3, 4 and 5 point inside it.
    ASSERT_TRUE(engine.LoadScene(R"({"objects": [
        {"id": 1, "name": "Outside", "components": [{"id": 2, "type": "Door"}]},
        {"id": 3, "name": "Root", "position": [1, 0, 0], "components": [
            {"id": 4, "type": "Door", "fields": {"delay": 7.5, "target": {"ref": 5}, "partner": {"ref": 2}, "anchor": {"ref": 3}}}]},
        {"id": 5, "name": "Child", "parent": 3, "components": [
            {"type": "Door", "enabled": false, "fields": {"partner": {"ref": 4}, "target": {"ref": 3}}}]}
    ]})"));
    GameObject& original = *Named("Root");
    Door& outside = *Named("Outside")->GetComponent<Door>();
    // Loading the scene woke the original doors, and their events would otherwise precede those of
    // the copy.
    Events().Clear();

    GameObject& copy = Instantiate(original);
    EXPECT_EQ(copy.name(), "Root(Clone)");
    ASSERT_EQ(copy.transform().childCount(), 1);
    GameObject& copyChild = copy.transform().GetChild(0).gameObject();
    EXPECT_EQ(copyChild.name(), "Child");
    // Only the root gets the "(Clone)" suffix, so two objects are now called Child and the lookup
    // by name still gives the original.
    EXPECT_NE(&copyChild, Named("Child"));

    Door& door = *copy.GetComponent<Door>();
    EXPECT_EQ(door.delay, 7.5f);
    EXPECT_EQ(door.target.Get(), &copyChild);
    EXPECT_EQ(door.partner.Get(), &outside);
    EXPECT_EQ(door.anchor.Get(), &copy.transform());
    Door& childDoor = *copyChild.GetComponent<Door>();
    // References are followed upwards too: the child was written with ref 4, the door on Root, and
    // its copy holds the door on the copied root.
    EXPECT_EQ(childDoor.partner.Get(), &door);
    EXPECT_EQ(childDoor.target.Get(), &copy);
    EXPECT_FALSE(childDoor.enabled());
    // The original is untouched.
    EXPECT_EQ(original.GetComponent<Door>()->target.Get(), Named("Child"));
    EXPECT_EQ(copy.transform().position(), Vector3(1, 0, 0));
    // The copy's creation steps ran once its fields were in place; the disabled door only woke.
    EXPECT_THAT(Events(), ElementsAre("Root(Clone).Door.Awake", "Root(Clone).Door.OnEnable", "Child.Door.Awake"));
}

TEST_F(InstantiateTest, AComponentCopyReturnsTheMatchingComponentOfTheCopy) {
    ASSERT_TRUE(engine.LoadScene(R"({"objects": [
        {"id": 1, "name": "Root", "components": [{"type": "Door", "fields": {"label": "first"}},
                                                 {"id": 2, "type": "Door", "fields": {"label": "second"}},
                                                 {"type": "Peeker", "fields": {"door": {"ref": 2}}}]}
    ]})"));
    const std::vector<Door*> doors = Named("Root")->GetComponents<Door>();
    // Copying one component copies its whole object. The result is the component at the same
    // position, here the second of two doors, so taking the first Door of the copy would give the
    // label "first".
    Door& copy = Instantiate(*doors[1]);
    EXPECT_EQ(copy.label, "second");
    EXPECT_NE(&copy, doors[1]);
    EXPECT_EQ(copy.gameObject().name(), "Root(Clone)");
    // The copy's peeker read the copy's door in its creation step.
    const Peeker& peeker = *copy.GetComponent<Peeker>();
    // The label was read during the creation step, so the reference must have been redirected and
    // the door's fields filled before any hook of the copy ran.
    EXPECT_EQ(peeker.door.Get(), &copy);
    EXPECT_EQ(peeker.seenLabel, "second");
}

TEST_F(InstantiateTest, AnInactiveOriginalGivesAnInactiveCopyThatWakesWhenActivated) {
    ASSERT_TRUE(
        engine.LoadScene(R"({"objects": [{"name": "Sleeper", "active": false, "components": [{"type": "Door"}]}]})"));
    GameObject& copy = Instantiate(*Named("Sleeper"));
    EXPECT_FALSE(copy.activeSelf());
    // The log was not cleared after the load, so this covers both steps: neither loading the
    // inactive original nor copying it ran a hook.
    EXPECT_THAT(Events(), testing::IsEmpty());
    copy.SetActive(true);
    EXPECT_THAT(Events(), ElementsAre("Sleeper(Clone).Door.Awake", "Sleeper(Clone).Door.OnEnable"));
}

TEST_F(InstantiateTest, PlacesTheCopyUnderAParentByLocalOrWorldValues) {
    // Holder is moved and turned so that Item's local and world values differ, and Target is
    // stretched along x so that keeping a world scale takes a different local one.
    ASSERT_TRUE(engine.LoadScene(R"({"objects": [
        {"id": 1, "name": "Holder", "position": [10, 0, 0], "euler": [0, 90, 0]},
        {"id": 2, "name": "Item", "parent": 1, "position": [0, 0, 1], "scale": [2, 2, 2]},
        {"id": 3, "name": "Target", "position": [0, 5, 0], "scale": [2, 1, 1]}
    ]})"));
    GameObject& item = *Named("Item");
    Engine::Transform& target = Named("Target")->transform();
    const Vector3 itemWorld = item.transform().position();

    // Without a parent the copy becomes a root, even though Item has one, and takes the world
    // position and rotation. Taking over the local position (0, 0, 1) would move it away from
    // Item.
    GameObject& asRoot = Instantiate(item);
    EXPECT_EQ(asRoot.transform().parent(), nullptr);
    EXPECT_EQ(asRoot.transform().position(), itemWorld);
    EXPECT_TRUE(asRoot.transform().rotation() == item.transform().rotation());

    // With a parent and no flag, the local values are carried over as they are, so the copy lands
    // elsewhere in the world than Item.
    GameObject& local = Instantiate(item, &target);
    EXPECT_EQ(local.transform().parent(), &target);
    EXPECT_EQ(local.transform().localPosition(), Vector3(0, 0, 1));
    EXPECT_EQ(local.transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(target.GetChild(0).gameObject().name(), "Item(Clone)");

    // With the flag set, world values are kept and the local ones are worked out against Target.
    // Reusing the local scale of 2 would show as 4 along the axis Target doubles.
    GameObject& world = Instantiate(item, &target, true);
    EXPECT_EQ(world.transform().position(), itemWorld);
    EXPECT_EQ(world.transform().lossyScale(), item.transform().lossyScale());
}

TEST_F(InstantiateTest, CopiesOfTemplatesRunTheirHooksAndTakeTheTemplatesActiveFlag) {
    engine.WriteAsset("Resources/Crate.json", R"({"objects": [
        {"id": 1, "name": "Crate", "components": [{"type": "Door", "fields": {"label": "lid", "target": {"ref": 2}}}]},
        {"id": 2, "name": "Lid", "parent": 1}
    ]})");
    engine.WriteAsset("Resources/Hidden.json",
                      R"({"objects": [{"name": "Hidden", "active": false, "components": [{"type": "Door"}]}]})");
    GameObject* crate = Engine::Resources::Load<GameObject>("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_THAT(Events(), testing::IsEmpty());
    EXPECT_EQ(crate->sceneHandle(), Engine::assetSceneHandle);
    // The template keeps its own flag but does not count as active in a hierarchy, which is why
    // its door has not woken. The copy takes over the flag, so it becomes active and its hooks
    // run.
    EXPECT_TRUE(crate->activeSelf());
    EXPECT_FALSE(crate->activeInHierarchy());

    GameObject& copy = Instantiate(*crate);
    EXPECT_EQ(copy.name(), "Crate(Clone)");
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_NE(copy.sceneHandle(), Engine::assetSceneHandle);
    EXPECT_EQ(copy.GetComponent<Door>()->target.Get(), &copy.transform().GetChild(0).gameObject());
    EXPECT_THAT(Events(), ElementsAre("Crate(Clone).Door.Awake", "Crate(Clone).Door.OnEnable"));

    // A component of a template works as the template too.
    Door* hiddenDoor = Engine::Resources::Load<Door>("Hidden");
    ASSERT_NE(hiddenDoor, nullptr);
    Door& hiddenCopy = Instantiate(*hiddenDoor);
    EXPECT_FALSE(hiddenCopy.gameObject().activeSelf());
    // Still the two events of the crate's copy: the hidden copy is inactive and added none.
    EXPECT_EQ(Events().size(), 2u);
}

// A copy whose creation step destroys it at once: Instantiate says so with an error and reads
// nothing of the freed copy; one that destroys it at the frame's end is handed back, going. Fault
// caught: the check whether the copy was still alive read the freed copy (a read of freed memory
// under the sanitizers).
TEST_F(InstantiateTest, ACopyThatDestroysItselfInItsCreationStep) {
    engine.WriteAsset("Resources/Ghost.json", R"({"objects": [{"name": "Ghost", "components": [
        {"type": "Vanisher", "fields": {"atOnce": true}}]}]})");
    engine.WriteAsset("Resources/Shade.json", R"({"objects": [{"name": "Shade", "components": [
        {"type": "Vanisher", "fields": {"atOnce": false}}]}]})");
    GameObject* ghost = Engine::Resources::Load<GameObject>("Ghost");
    GameObject* shade = Engine::Resources::Load<GameObject>("Shade");
    ASSERT_NE(ghost, nullptr);
    ASSERT_NE(shade, nullptr);
    // The error is caught by hand so that its text can be compared. The text names the template
    // and not the copy, whose name would end in "(Clone)".
    try {
        (void)Instantiate(*ghost);
        // Records the failure without leaving the test, so the delayed case below is still
        // checked.
        ADD_FAILURE() << "no error for a copy that destroyed itself at once";
    } catch (const Engine::DeadHandleError& error) {
        EXPECT_STREQ(error.what(), "Instantiate: the copy of 'Ghost' destroyed itself");
    }
    EXPECT_EQ(Named("Ghost(Clone)"), nullptr);

    // The reference is good only until the frame is stepped. After that the copy is looked up by
    // name and no longer through the reference.
    const GameObject& copy = Instantiate(*shade);
    EXPECT_TRUE(copy.IsDestroyPending());
    engine.StepFrame();
    EXPECT_EQ(Named("Shade(Clone)"), nullptr);
}

TEST_F(InstantiateTest, AComponentOfAnUnregisteredClassCannotBeCopied) {
    GameObject& object = GameObject::Create("Odd");
    // Adding the component works without a registration; it is copying that needs one.
    object.AddComponent<SceneTest::Unregistered>();
    try {
        (void)Instantiate(object);
        FAIL() << "expected an EngineError";
    } catch (const Engine::EngineError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("'Odd' has a component of a class that is not registered"));
    }
    // The failed attempt must not leave a partly built copy in the scene.
    EXPECT_EQ(Named("Odd(Clone)"), nullptr);
}

TEST_F(InstantiateTest, DestroyForwardsToTheRuntime) {
    GameObject& object = GameObject::Create("Doomed");
    const Engine::Handle<GameObject> handle(&object);
    Engine::Destroy(&object);
    // A handle does not keep its object alive. Destroy only marks the object, so the handle holds
    // until the frame has been stepped, while DestroyImmediate below empties its handle before
    // returning.
    EXPECT_TRUE(handle);
    engine.StepFrame();
    EXPECT_FALSE(handle);
    GameObject& other = GameObject::Create("Gone");
    const Engine::Handle<GameObject> otherHandle(&other);
    Engine::DestroyImmediate(&other);
    EXPECT_FALSE(otherHandle);
}

}  // namespace
