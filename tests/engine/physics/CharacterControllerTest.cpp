#include "engine/physics/CharacterController.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "PhysicsTestSupport.h"

namespace {

using Engine::CharacterController;
using Engine::GameObject;
using Engine::Vector3;
using PhysicsTest::MakeObject;
using PhysicsTest::Recorder;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr float skin = 0.08f;

// A character of radius 0.5 and height 2 standing with its feet at its object's position.
class ControllerScene : public testing::Test {
public:
    ControllerScene() : character(MakeObject("Character", {0, 0, 0}, "Player")) {
        controller = &character.AddComponent<CharacterController>();
        controller->center = {0, 1, 0};
        recorder = &PhysicsTest::Record(character, journal);
    }

    Engine::BoxCollider& Wall(const std::string& tag, Vector3 position, Vector3 size, Vector3 euler = Vector3::zero) {
        GameObject& object = MakeObject(tag, position, tag);
        object.transform().SetEulerAngles(euler);
        auto& box = object.AddComponent<Engine::BoxCollider>();
        box.size = size;
        return box;
    }

    std::vector<std::string> HitTags() const {
        std::vector<std::string> tags;
        for (const PhysicsTest::HitRecord& hit : recorder->hits) tags.push_back(hit.tag);
        return tags;
    }

    TestSupport::EventRecorder journal;   // outlives the engine
    TestSupport::EngineFixture engine;
    GameObject& character;
    CharacterController* controller = nullptr;
    Recorder* recorder = nullptr;
};

TEST_F(ControllerScene, SlidesAlongAWallInsteadOfPassingThrough) {
    struct Case {
        const char* name;
        Vector3 wallPosition;
        Vector3 wallSize;
        Vector3 wallEuler;
        Vector3 motion;
        int moves;
        Vector3 wallNormal;
        float along;   // expected travel along the wall
    };
    const float diagonal = std::sqrt(0.5f);
    const Case cases[] = {
        {"wall ahead on the right, small steps", {1.5f, 1, 0}, {1, 2, 20}, {}, {0.05f, 0, 0.05f}, 40, {-1, 0, 0}, 2.0f},
        {"the same in one long move", {1.5f, 1, 0}, {1, 2, 20}, {}, {2, 0, 2}, 1, {-1, 0, 0}, 2.0f},
        {"thin wall behind", {0, 1, -1}, {20, 2, 0.1f}, {}, {1, 0, -3}, 1, {0, 0, 1}, 1.0f},
        {"turned wall", {2, 1, 0}, {1, 2, 20}, {0, 45, 0}, {3, 0, 0}, 1, {-diagonal, 0, diagonal}, 3.0f * diagonal},
        // Lower than the character, like a hedge: pressing into it for long must not lift him.
        {"low wall pressed into for long",
         {1.5f, 0.45f, 0},
         {1, 0.9f, 40},
         {},
         {0.05f, 0, 0.05f},
         200,
         {-1, 0, 0},
         10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        character.transform().SetPosition(Vector3::zero);
        recorder->hits.clear();
        Engine::BoxCollider& wall = Wall("Wall", c.wallPosition, c.wallSize, c.wallEuler);
        for (int i = 1; i < c.moves; ++i) controller->Move(c.motion);
        recorder->hits.clear();
        controller->Move(c.motion);

        const Vector3 end = character.transform().position();
        // The lower end of the capsule's core, beside every wall here.
        const Vector3 core = end + Vector3(0, 0.5f, 0);
        const float gap = (core - wall.ClosestPoint(core)).Magnitude();
        EXPECT_GE(gap, 0.5f - 1e-3f) << "not into the wall";
        EXPECT_LE(gap, 0.5f + skin + 1e-3f) << "kept at most the skin away";
        const Vector3 along = Vector3::ProjectOnPlane(end, c.wallNormal);
        EXPECT_NEAR(along.Magnitude(), c.along, 0.02f) << "the part of the move along the wall is kept";
        EXPECT_NEAR(end.y, 0.0f, 1e-5f);

        ASSERT_THAT(HitTags(), ElementsAre("Wall")) << "the last move pressed into the wall: one hit";
        const PhysicsTest::HitRecord& hit = recorder->hits.front();
        EXPECT_NEAR(Vector3::Dot(hit.normal, c.wallNormal), 1.0f, 1e-3f);
        EXPECT_LT((wall.ClosestPoint(hit.point) - hit.point).Magnitude(), 1e-3f) << "the point is on the wall";
        EXPECT_EQ(hit.moveDirection, c.motion.normalized());
        EXPECT_GT(hit.moveLength, 0.0f);
        EXPECT_LE(hit.moveLength, c.motion.Magnitude());
        engine.runtime().DestroyImmediate(&wall.gameObject());
    }
}

// Faults caught: walls met in one move were taken one after the other, each taking its part out
// of what was left of the move: in a corner of two walls the result hung on which wall the scene
// made first. Pushed into both walls of a wide corner he slid out of it along one of them, against
// the push; pushed into one wall of it and away from the other he slid along the first faster than
// the push goes along it. Each row pushes him the same way for 2 units from a spot beside the
// walls (sizes as the game's gardener has them): where the push leaves a way along the walls, he
// goes that way at the push's part along it; where every way goes into a wall, he stays; never
// into a wall.
TEST_F(ControllerScene, CornersStopOnlyTheMoveIntoEveryWallTheyTouch) {
    struct Box {
        Vector3 position;
        Vector3 size;
        float yaw = 0.0f;   // degrees about the vertical
    };
    struct Case {
        const char* name;
        std::vector<Box> walls;   // made in this order
        Vector3 start;
        Vector3 push;             // the way he is pushed; its length does not matter
        Vector3 slide;            // where he should end, from start
    };
    // A wall whose face towards him stands at z = 1.5, and walls meeting it at x = 1 at an angle:
    // a square corner, a wide one (135 degrees inside) and a narrow one (45 degrees inside). Each
    // angled wall's face runs through (1, 1.5) and faces him.
    const Box back{{0, 1, 2}, {20, 2, 1}};
    const Box square{{1.5f, 1, 0}, {1, 2, 20}};
    const float half = std::sqrt(0.5f) * 0.5f;
    const Box wide{{1 + half, 1, 1.5f + half}, {20, 2, 1}, 45};
    const Box narrow{{1 + half, 1, 1.5f - half}, {1, 2, 20}, 45};
    // Touching both walls of each corner, within the skin.
    const float reach = 0.35f + 0.07f;
    const Vector3 inSquare{1 - reach, 0, 1.5f - reach};
    const Vector3 inWide{1 - reach * std::tan(3.14159265f / 8.0f), 0, 1.5f - reach};
    const Vector3 inNarrow{1 - reach / std::tan(3.14159265f / 8.0f), 0, 1.5f - reach};
    const float free = 2.0f / std::sqrt(1.09f);   // a push of (0.3, 0, 1) has 0.3 of it along x
    const Case cases[] = {
        {"a wall pushed into at 30 degrees", {back}, {0, 0, 1.5f - reach}, {0.866f, 0, 0.5f}, {1.732f, 0, 0}},
        {"a square corner pushed into both walls", {back, square}, inSquare, {1, 0, 1}, {}},
        {"a square corner pushed into one wall and away from the other",
         {back, square},
         inSquare,
         {-0.3f, 0, 1},
         {-0.3f * free, 0, 0}},
        {"a wide corner pushed into both walls", {back, wide}, inWide, {0.3f, 0, 1}, {}},
        {"the same, its walls made the other way round", {wide, back}, inWide, {0.3f, 0, 1}, {}},
        {"a wide corner pushed into both walls, the push leaving it along one",
         {back, wide},
         inWide,
         {-0.3f, 0, 1},
         {-0.3f * free, 0, 0}},
        {"the same, its walls made the other way round", {wide, back}, inWide, {-0.3f, 0, 1}, {-0.3f * free, 0, 0}},
        {"a narrow corner pushed into its tip", {back, narrow}, inNarrow, {1, 0, 0.4f}, {}},
        {"a narrow corner pushed out along one wall", {narrow, back}, inNarrow, {-0.3f, 0, 1}, {-0.3f * free, 0, 0}},
    };
    for (const Case& c : cases) {
        for (const int moves : {40, 4}) {
            SCOPED_TRACE(testing::Message() << c.name << ", in " << moves << " moves");
            controller->radius = 0.35f;
            controller->height = 1.8f;
            controller->center = {0, 0.9f, 0};
            std::vector<Engine::BoxCollider*> walls;
            for (const Box& box : c.walls) walls.push_back(&Wall("Wall", box.position, box.size, {0, box.yaw, 0}));
            character.transform().SetPosition(c.start);
            const Vector3 step = c.push.normalized() * (2.0f / static_cast<float>(moves));
            for (int i = 0; i < moves; ++i) controller->Move(step);

            const Vector3 moved = character.transform().position() - c.start;
            EXPECT_NEAR(moved.x, c.slide.x, 0.03f);
            EXPECT_NEAR(moved.z, c.slide.z, 0.03f);
            EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
            const Vector3 core = character.transform().position() + Vector3(0, 0.9f, 0);
            for (const Engine::BoxCollider* wall : walls) {
                EXPECT_GE((core - wall->ClosestPoint(core)).Magnitude(), 0.35f - 1e-3f) << "into a wall";
            }
            for (Engine::BoxCollider* wall : walls) engine.runtime().DestroyImmediate(&wall->gameObject());
        }
    }
}

TEST_F(ControllerScene, ReportsEveryColliderTouchedInTheOrderTouched) {
    Wall("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Wall("WellDepot", {0, 1, 1.55f}, {2, 2, 0.1f});
    Wall("Stone", {1.05f, 1, 0}, {0.1f, 2, 2});
    GameObject& trigger = MakeObject("Trigger", {0, 1, 0.5f}, "Trigger");
    trigger.AddComponent<Engine::SphereCollider>().isTrigger = true;

    controller->Move({0, -0.05f, 0});
    EXPECT_THAT(HitTags(), ElementsAre("Ground")) << "triggers stop nothing and are never hit";
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(recorder->hits[0].point.y, 0.0f, 1e-4f);
    EXPECT_EQ(recorder->hits[0].moveDirection, Vector3(0, -1, 0));

    recorder->hits.clear();
    controller->Move({0, 0, 1});
    EXPECT_THAT(HitTags(), ElementsAre("WellDepot"));
    EXPECT_FALSE(controller->isGrounded()) << "walking along the ground does not press into it";

    recorder->hits.clear();
    controller->Move({0.5f, -0.01f, 0.5f});
    EXPECT_THAT(HitTags(), ElementsAre("Ground", "WellDepot", "Stone"));
    EXPECT_TRUE(controller->isGrounded());

    recorder->hits.clear();
    controller->Move({-0.3f, 0, 0});
    EXPECT_THAT(recorder->hits, IsEmpty()) << "moving away touches nothing";
}

TEST_F(ControllerScene, TriggerContactsFollowTheMoveAtOnce) {
    TestSupport::EventRecorder wellJournal;
    GameObject& well = MakeObject("Well", {0, 1, 3}, "Well");
    well.AddComponent<Engine::BoxCollider>().isTrigger = true;
    PhysicsTest::Record(well, wellJournal);

    controller->Move({0, 0, 2.5f});
    EXPECT_THAT(journal, ElementsAre("Character: enter Well")) << "without waiting for a fixed step";
    EXPECT_THAT(wellJournal, ElementsAre("Well: enter Player"));
    EXPECT_THAT(recorder->hits, IsEmpty());
    controller->Move({0, 0, -2.5f});
    EXPECT_THAT(journal, ElementsAre("Character: enter Well", "Character: exit Well"));
}

TEST_F(ControllerScene, ACallbackMayDestroyWhatWasHit) {
    Wall("Stone", {1.05f, 1, 0}, {0.1f, 2, 2});
    Engine::BoxCollider& second = Wall("WellDepot", {0, 1, 1.05f}, {2, 2, 0.1f});
    struct Remover final : Engine::Component {
        Engine::Handle<GameObject> victim;
        void OnControllerColliderHit(const Engine::ControllerColliderHit&) override {
            if (victim) Engine::Runtime::Current().DestroyImmediate(victim.Get());
        }
    };
    character.AddComponent<Remover>().victim = Engine::Handle<GameObject>(&second.gameObject());
    controller->Move({0.5f, 0, 0.5f});
    EXPECT_THAT(HitTags(), ElementsAre("Stone")) << "nothing is told about a collider destroyed meanwhile";
}

TEST_F(ControllerScene, VelocityIsTheLastMoveOverTheFrameTime) {
    engine.StepFrame(0.05f);
    controller->Move({1, 0, 0});
    EXPECT_EQ(controller->velocity(), Vector3(20, 0, 0));
    Wall("Wall", {1.55f + 1.0f, 1, 0}, {0.1f, 2, 2});
    controller->Move({1, 0, 0});
    EXPECT_LT(controller->velocity().x, 20.0f) << "a blocked move counts only how far it went";
    EXPECT_GT(controller->velocity().x, 0.0f);
}

TEST_F(ControllerScene, RefusesMovesItCannotMake) {
    struct Case {
        const char* name;
        std::function<void(ControllerScene&)> prepare;
        Vector3 motion;
        const char* logged;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"disabled", [](ControllerScene& s) { s.controller->SetEnabled(false); }, {1, 0, 0}, "not active and enabled"},
        {"inactive", [](ControllerScene& s) { s.character.SetActive(false); }, {1, 0, 0}, "not active and enabled"},
        {"not a number", [](ControllerScene&) {}, {std::numeric_limits<float>::quiet_NaN(), 0, 0}, "not finite"},
        {"infinite", [](ControllerScene&) {}, {0, infinity, 0}, "not finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        c.prepare(*this);
        controller->Move(c.motion);
        EXPECT_EQ(character.transform().position(), Vector3::zero);
        EXPECT_TRUE(log.Contains(std::string("CharacterController: Move on 'Character'")));
        EXPECT_TRUE(log.Contains(c.logged));
        controller->SetEnabled(true);
        character.SetActive(true);
    }
}

TEST_F(ControllerScene, BodiesLandOnTheController) {
    GameObject& fruit = MakeObject("Fruit", {0, 3, 0}, "Fruit");
    auto& body = fruit.AddComponent<Engine::Rigidbody>();
    fruit.AddComponent<Engine::SphereCollider>().radius = 0.1f;
    engine.StepSeconds(2.0f, 0.02f);
    EXPECT_NEAR(fruit.transform().position().y, 2.1f, 0.002f);
    EXPECT_LT(body.velocity().Magnitude(), 0.01f);
}

}  // namespace
