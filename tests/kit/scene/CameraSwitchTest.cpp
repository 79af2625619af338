#include "kit/scene/CameraSwitch.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/LogCapture.h"
#include "tests/kit/scene/KitSceneTestSupport.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Engine::VirtualCamera;
using HcUtils::CameraSwitch;

// The game's rig: the switch, the engine camera and the brain on one object, five virtual cameras
// under it (the fourth one nested under the third, the last one inactive), made before the switch
// wakes.
class CameraSwitchTest : public KitSceneTests::KitSceneTest {
protected:
    CameraSwitchTest() {
        rig.SetActive(false);
        camera = &rig.AddComponent<Engine::Camera>();
        rig.AddComponent<Engine::CameraBrain>();
        const char* names[] = {"Wide", "Close", "Top", "Side", "Back"};
        for (int i = 0; i < 5; ++i) {
            Engine::Transform* parent = i == 3 ? &virtuals[2]->transform() : &rig.transform();
            GameObject& object = GameObject::Create(names[i], parent);
            object.transform().SetPosition({static_cast<float>(i), 10.0f, -5.0f});
            virtuals.push_back(&object.AddComponent<VirtualCamera>());
        }
        virtuals[4]->gameObject().SetActive(false);
        cameraSwitch = &rig.AddComponent<CameraSwitch>();
        rig.SetActive(true);
        engine.StepFrame();
    }

    [[nodiscard]] std::vector<bool> ActiveFlags() const {
        std::vector<bool> flags;
        for (const VirtualCamera* virtualCamera : virtuals) flags.push_back(virtualCamera->gameObject().activeSelf());
        return flags;
    }

    GameObject& rig = GameObject::Create("Rig");
    Engine::Camera* camera = nullptr;
    std::vector<VirtualCamera*> virtuals;
    CameraSwitch* cameraSwitch = nullptr;
};

// Faults caught: the lists not gathered at creation (inactive or nested cameras missed, out of
// hierarchy order), the camera or the brain not found.
TEST_F(CameraSwitchTest, GathersItsCameraAndRigWhenCreatedAndStarted) {
    EXPECT_EQ(CameraSwitch::instance(), cameraSwitch);
    EXPECT_EQ(cameraSwitch->Camera(), camera);
    ASSERT_EQ(cameraSwitch->cameras.size(), 5u);
    for (std::size_t i = 0; i < virtuals.size(); ++i) EXPECT_EQ(cameraSwitch->cameras[i].Get(), virtuals[i]) << i;
    EXPECT_EQ(cameraSwitch->brain.Get(), rig.GetComponent<Engine::CameraBrain>());
}

// Faults caught: an index outside the list leaving a camera on, more than one camera left on, the
// real camera not following the switched-to one.
TEST_F(CameraSwitchTest, ActivateCameraByIndexLeavesOnlyThatOneOn) {
    struct Case {
        int index;
        std::vector<bool> active;
        bool drives;   // the real camera moves to it
    };
    // Camera 3 hangs under camera 2: switched on alone, it is still off in the hierarchy.
    const Case cases[] = {{2, {false, false, true, false, false}, true},
                          {4, {false, false, false, false, true}, true},
                          {7, {false, false, false, false, false}, false},
                          {0, {true, false, false, false, false}, true},
                          {3, {false, false, false, true, false}, false},
                          {-1, {false, false, false, false, false}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const Vector3 before = rig.transform().position();
        cameraSwitch->ActivateCamera(c.index);
        EXPECT_EQ(ActiveFlags(), c.active);
        engine.StepFrame();
        EXPECT_EQ(rig.transform().position(), c.drives ? Vector3(static_cast<float>(c.index), 10.0f, -5.0f) : before);
    }
}

// Fault caught: names compared loosely, or other cameras left as they were.
TEST_F(CameraSwitchTest, ActivateCameraByNameLeavesOnlyThatNameOn) {
    cameraSwitch->ActivateCamera(std::string("Side"));
    EXPECT_EQ(ActiveFlags(), (std::vector<bool>{false, false, false, true, false}));
    cameraSwitch->ActivateCamera(std::string("side"));
    EXPECT_EQ(ActiveFlags(), (std::vector<bool>{false, false, false, false, false}));
}

// Faults caught: follow targets kept, the brain left on, so the camera keeps moving.
TEST_F(CameraSwitchTest, DisablePursuitClearsTargetsAndStopsTheBrain) {
    GameObject& player = GameObject::Create("Player");
    virtuals[1]->follow = &player.transform();
    cameraSwitch->ActivateCamera(1);
    engine.StepFrame();
    EXPECT_EQ(rig.transform().position(), Vector3(1, 10, -5));

    cameraSwitch->DisablePursuit();
    for (const VirtualCamera* virtualCamera : virtuals) EXPECT_FALSE(virtualCamera->follow);
    EXPECT_FALSE(cameraSwitch->brain->enabled());
    virtuals[1]->transform().SetPosition({50, 0, 0});
    engine.StepFrames(2);
    EXPECT_EQ(rig.transform().position(), Vector3(1, 10, -5));
}

// Faults caught: a switch without virtual cameras failing at start (or reading an empty list), a
// rig without a brain going unreported.
TEST(CameraSwitch, WithoutVirtualCamerasOrBrainItLogsAndKeepsWorking) {
    HcUtils::ThemeSet::activeSet = 0;
    TestSupport::EngineFixture engine(KitSceneTests::Options());
    TestSupport::LogCapture log;
    CameraSwitch& lonely = GameObject::Create("Lonely").AddComponent<CameraSwitch>();
    GameObject& brainless = GameObject::Create("Brainless");
    brainless.SetActive(false);
    GameObject::Create("Only", &brainless.transform()).AddComponent<VirtualCamera>();
    CameraSwitch& withoutBrain = brainless.AddComponent<CameraSwitch>();
    brainless.SetActive(true);
    engine.StepFrame();

    EXPECT_FALSE(lonely.brain);
    EXPECT_FALSE(withoutBrain.brain);
    EXPECT_TRUE(log.Contains("CameraSwitch: no virtual camera under 'Lonely'"));
    EXPECT_TRUE(log.Contains("CameraSwitch: no rig brain above the virtual camera 'Only'"));
    lonely.ActivateCamera(0);
    lonely.DisablePursuit();
    withoutBrain.DisablePursuit();
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
