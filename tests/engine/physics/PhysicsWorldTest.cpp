/*
 * Moves, switches and destroys overlapping objects and checks which trigger callbacks they
 * receive, in what order and when. A Recorder on each object writes its callbacks into one shared
 * journal, which the tests compare with the exact list they expect. New contacts are found in a
 * fixed step, so a test changes the scene, steps a frame of 0.02 and then reads the journal. An
 * exit can come sooner, at the moment a collider is switched off. The journal is declared before
 * the engine so that it is still there while the engine is torn down.
 */
#include "engine/physics/PhysicsWorld.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "PhysicsTestSupport.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using PhysicsTest::MakeObject;
using PhysicsTest::Record;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr float fixedStep = 0.02f;   // one frame of this length runs exactly one fixed step

// The player: a kinematic body carrying a trigger sphere, tagged "Player"; and the well's entry
// trigger, a box tagged "Well", 5 units away.
class TriggerScene : public testing::Test {
public:
    // Members are initialised in the order they are declared, so the engine is already running
    // when these two calls create their objects. Declaring player or well above engine would break
    // that.
    TriggerScene() : player(MakeObject("Player", {0, 0, 0}, "Player")), well(MakeObject("Well", {5, 0, 0}, "Well")) {
        player.AddComponent<Engine::Rigidbody>().isKinematic = true;
        playerTrigger = &player.AddComponent<Engine::SphereCollider>();
        playerTrigger->isTrigger = true;
        wellTrigger = &well.AddComponent<Engine::BoxCollider>();
        wellTrigger->isTrigger = true;
        // The box spans x 4 to 6. The player's centre is therefore inside it at 4.2 and at 5.5,
        // whatever the sphere's radius, and 2 units clear of it at 8.
        wellTrigger->size = {2, 2, 2};
        Record(player, journal);
        Record(well, journal);
    }

    // Sets up a contact that already exists: the step reports the enters and clearing drops them,
    // so the caller sees only what follows.
    void WalkIn() {
        player.transform().SetPosition({5, 0, 0});
        engine.StepFrame(fixedStep);
        journal.Clear();
    }

    TestSupport::EventRecorder journal;   // outlives the engine
    TestSupport::EngineFixture engine;
    GameObject& player;
    GameObject& well;
    Engine::SphereCollider* playerTrigger = nullptr;
    Engine::BoxCollider* wellTrigger = nullptr;
};

TEST_F(TriggerScene, EnterAndExitReachBothObjectsOnceAtTheFixedStep) {
    engine.StepFrame(fixedStep);
    EXPECT_THAT(journal, IsEmpty());

    player.transform().SetPosition({4.2f, 0, 0});
    EXPECT_THAT(journal, IsEmpty()) << "nothing happens before the fixed step";
    engine.StepFrame(fixedStep);
    EXPECT_THAT(journal, ElementsAre("Player: enter Well", "Well: enter Player"));

    journal.Clear();
    engine.StepFrames(3, fixedStep);
    // Still inside the box, but moved, so a contact has to survive a change of position without a
    // new enter.
    player.transform().SetPosition({5.5f, 0.5f, 0});
    engine.StepFrame(fixedStep);
    EXPECT_THAT(journal, IsEmpty()) << "staying inside is no new contact";

    player.transform().SetPosition({8, 0, 0});
    engine.StepFrame(fixedStep);
    EXPECT_THAT(journal, ElementsAre("Player: exit Well", "Well: exit Player"));
}

TEST_F(TriggerScene, NoFixedStepWhilePausedMeansNoContact) {
    // At a time scale of 0 frames still run but no fixed step does, so the overlap goes unnoticed
    // until the first step after the pause.
    engine.runtime().time().timeScale = 0.0f;
    player.transform().SetPosition({5, 0, 0});
    engine.StepFrames(5, fixedStep);
    EXPECT_THAT(journal, IsEmpty());
    engine.runtime().time().timeScale = 1.0f;
    engine.StepFrame(fixedStep);
    EXPECT_THAT(journal, ElementsAre("Player: enter Well", "Well: enter Player"));
}

TEST_F(TriggerScene, SwitchingEitherSideOffEndsTheContactAtOnce) {
    using Action = std::function<void(TriggerScene&)>;
    // atOnce is what the journal holds right after the action, with no frame in between;
    // atNextStep is what the following fixed step adds. An empty atNextStep also shows that an
    // exit already told is not told again.
    struct Case {
        const char* name;
        Action act;
        Action undo;
        std::vector<std::string> atOnce;
        std::vector<std::string> atNextStep;
    };
    const std::vector<std::string> both{"Player: exit Well", "Well: exit Player"};
    const Case cases[] = {
        {"well collider disabled",
         [](TriggerScene& s) { s.wellTrigger->SetEnabled(false); },
         [](TriggerScene& s) { s.wellTrigger->SetEnabled(true); },
         both,
         {}},
        {"player trigger disabled",
         [](TriggerScene& s) { s.playerTrigger->SetEnabled(false); },
         [](TriggerScene& s) { s.playerTrigger->SetEnabled(true); },
         both,
         {}},
        // An object switched off hears nothing itself.
        {"well deactivated",
         [](TriggerScene& s) { s.well.SetActive(false); },
         [](TriggerScene& s) { s.well.SetActive(true); },
         {"Player: exit Well"},
         {}},
        {"player deactivated",
         [](TriggerScene& s) { s.player.SetActive(false); },
         [](TriggerScene& s) { s.player.SetActive(true); },
         {"Well: exit Player"},
         {}},
        // Without a body the pair is no contact any more, found at the next fixed step.
        {"player body disabled",
         [](TriggerScene& s) { s.player.GetComponent<Engine::Rigidbody>()->SetEnabled(false); },
         [](TriggerScene& s) { s.player.GetComponent<Engine::Rigidbody>()->SetEnabled(true); },
         {},
         both},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one scene, so each round has to leave it as it found it.
        WalkIn();
        c.act(*this);
        EXPECT_EQ(journal, c.atOnce);
        journal.Clear();
        engine.StepFrame(fixedStep);
        EXPECT_EQ(journal, c.atNextStep);
        journal.Clear();
        c.undo(*this);
        engine.StepFrame(fixedStep);
        EXPECT_THAT(journal, ElementsAre("Player: enter Well", "Well: enter Player"))
            << "switched on again: a new contact";
        // Walking out ends the contact again. Without it the next WalkIn would start from an
        // existing contact and not from a new one.
        player.transform().SetPosition({0, 0, 0});
        engine.StepFrame(fixedStep);
        journal.Clear();
    }
}

TEST(PhysicsWorld, DestroyingEitherSideOfAContactTellsOnlyTheSurvivor) {
    struct Case {
        bool destroyWell;
        const char* expected;
    };
    for (const Case& c : {Case{true, "Player: exit Well"}, Case{false, "Well: exit Player"}}) {
        SCOPED_TRACE(c.expected);
        TestSupport::EventRecorder journal;   // outlives the engine
        TestSupport::EngineFixture engine;
        // Both objects start at the same point, so the first step makes the contact without any
        // walking. The scene is built anew for each case because one of the two is destroyed.
        GameObject& player = MakeObject("Player", {5, 0, 0}, "Player");
        player.AddComponent<Engine::Rigidbody>().isKinematic = true;
        player.AddComponent<Engine::SphereCollider>().isTrigger = true;
        GameObject& well = MakeObject("Well", {5, 0, 0}, "Well");
        well.AddComponent<Engine::BoxCollider>().isTrigger = true;
        Record(player, journal);
        Record(well, journal);
        engine.StepFrame(fixedStep);
        journal.Clear();
        engine.runtime().Destroy(c.destroyWell ? &well : &player);
        EXPECT_THAT(journal, IsEmpty()) << "destroying waits for the end of the frame";
        engine.StepFrame(fixedStep);
        EXPECT_THAT(journal, ElementsAre(c.expected));
        // The journal is not cleared before this second step, so the unchanged single entry shows
        // that the exit is told once and that the destroyed side adds nothing.
        engine.StepFrame(fixedStep);
        EXPECT_THAT(journal, ElementsAre(c.expected));
    }
}

TEST_F(TriggerScene, ACallbackThatSwitchesTheOtherSideOffGetsItsExitAfterItReturns) {
    // As digging does: the player's enter switches the touched object off at once.
    player.GetComponent<PhysicsTest::Recorder>()->onEnter = [](Engine::Collider& other) {
        other.gameObject().SetActive(false);
    };
    player.transform().SetPosition({5, 0, 0});
    engine.StepFrame(fixedStep);
    // The recorder writes "enter" before it runs onEnter and "enter handled" after it. An exit
    // sent from inside SetActive would stand between the two. The well was due its own enter next,
    // but is inactive by then.
    EXPECT_THAT(journal, ElementsAre("Player: enter Well", "Player: enter handled", "Player: exit Well"))
        << "the well, switched off, hears nothing; the exit comes after the enter returned";
    journal.Clear();
    engine.StepFrame(fixedStep);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(TriggerScene, AFailingCallbackIsLoggedAndTheOtherSideStillHears) {
    TestSupport::LogCapture log;
    // The recorder throws after writing its entry, so the player's enter is in the journal
    // although the callback fails. The exception must neither leave StepFrame nor keep the well
    // from hearing.
    player.GetComponent<PhysicsTest::Recorder>()->throwOnEnter = true;
    player.transform().SetPosition({5, 0, 0});
    engine.StepFrame(fixedStep);
    EXPECT_THAT(journal, ElementsAre("Player: enter Well", "Well: enter Player"));
    EXPECT_THAT(log.Errors(), ElementsAre(testing::HasSubstr("OnTriggerEnter")));
}

TEST(PhysicsWorld, AContactNeedsATriggerAndABodyOrController) {
    enum class Kind { Static, Body, Controller };
    struct Side {
        Kind kind;
        bool trigger;
    };
    struct Case {
        const char* name;
        Side a;
        Side b;
        bool contact;
    };
    // Both conditions have to hold for the pair as a whole, and it does not matter which side
    // meets which. Two static triggers lack a body, and two solid bodies lack a trigger. A solid
    // body and a static trigger have both between them.
    const Case cases[] = {
        {"two static triggers", {Kind::Static, true}, {Kind::Static, true}, false},
        {"static trigger and static solid", {Kind::Static, true}, {Kind::Static, false}, false},
        {"body trigger and static solid", {Kind::Body, true}, {Kind::Static, false}, true},
        {"body solid and static trigger", {Kind::Body, false}, {Kind::Static, true}, true},
        {"two bodies, no trigger", {Kind::Body, false}, {Kind::Body, false}, false},
        {"two bodies, one trigger", {Kind::Body, false}, {Kind::Body, true}, true},
        {"controller's trigger and static trigger", {Kind::Controller, true}, {Kind::Static, true}, true},
        {"controller's solid and static solid", {Kind::Controller, false}, {Kind::Static, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::EventRecorder journal;   // outlives the engine
        TestSupport::EngineFixture engine;
        const auto make = [&journal](const char* name, Side side) {
            GameObject& object = MakeObject(name, {0, 5, 0}, name);
            if (side.kind == Kind::Body) object.AddComponent<Engine::Rigidbody>().isKinematic = true;
            // A controller is a collider too. Its own shape is moved 10 units up, away from the
            // other object, so that the sphere added below is what gets tested.
            if (side.kind == Kind::Controller) object.AddComponent<Engine::CharacterController>().center = {0, 10, 0};
            // Both spheres share the centre (0, 5, 0) and so overlap in every case, which leaves
            // the kind and the trigger flag to decide.
            object.AddComponent<Engine::SphereCollider>().isTrigger = side.trigger;
            Record(object, journal);
        };
        make("A", c.a);
        make("B", c.b);
        engine.StepFrame(fixedStep);
        if (c.contact) {
            EXPECT_THAT(journal, ElementsAre(testing::StartsWith("A: enter"), testing::StartsWith("B: enter")));
        } else {
            EXPECT_THAT(journal, IsEmpty());
        }
    }
}

TEST(PhysicsWorld, CollidersOfOneBodyNeverTouchAndABodysChildTellsTheBodyToo) {
    TestSupport::EventRecorder journal;   // outlives the engine
    TestSupport::EngineFixture engine;
    GameObject& fruit = MakeObject("Fruit", {0, 0, 0}, "Fruit");
    fruit.AddComponent<Engine::Rigidbody>().isKinematic = true;
    fruit.AddComponent<Engine::SphereCollider>();
    // The stalk has no body of its own and so counts as part of the fruit's, its parent.
    GameObject& stalk = GameObject::Create("Stalk", &fruit.transform());
    stalk.SetTag("Stalk");
    stalk.AddComponent<Engine::SphereCollider>().isTrigger = true;
    Record(fruit, journal);
    Record(stalk, journal);
    engine.StepFrame(fixedStep);
    EXPECT_THAT(journal, IsEmpty()) << "a body's own colliders are no contact";

    GameObject& pan = MakeObject("Pan", {0, 0, 0}, "Scales");
    pan.AddComponent<Engine::BoxCollider>();
    Record(pan, journal);
    engine.StepFrame(fixedStep);
    // The fruit's sphere and the pan's box are both solid and make no contact; the stalk's trigger
    // is the one that does. The pan therefore hears of the stalk alone, while the fruit hears the
    // stalk's enter as the owner of the body.
    EXPECT_THAT(journal, ElementsAre("Stalk: enter Scales", "Fruit: enter Scales", "Pan: enter Stalk"));
}

TEST(PhysicsWorld, ShuttingTheEngineDownTellsNobody) {
    // Kept outside the block so it can be read after the engine is gone. The contact still exists
    // when the block closes, so an exit sent during shutdown would be written here.
    TestSupport::EventRecorder journal;
    {
        TestSupport::EngineFixture engine;
        GameObject& player = MakeObject("Player", {0, 0, 0}, "Player");
        player.AddComponent<Engine::Rigidbody>().isKinematic = true;
        player.AddComponent<Engine::SphereCollider>().isTrigger = true;
        GameObject& well = MakeObject("Well", {0, 0, 0}, "Well");
        well.AddComponent<Engine::BoxCollider>().isTrigger = true;
        Record(player, journal);
        Record(well, journal);
        engine.StepFrame(fixedStep);
        journal.Clear();
    }
    EXPECT_THAT(journal, IsEmpty());
}

}  // namespace
