#include "engine/rig/CameraBrain.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rig/VirtualCamera.h"
#include "support/EngineFixture.h"

namespace {

using Engine::CameraBrain;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::VirtualCamera;

// The real camera with its brain at the origin, and virtual cameras placed under it (as the game's
// rig has them) or at the scene's root.
struct Rig {
    TestSupport::EngineFixture engine;
    GameObject& cameraObject = GameObject::Create("Camera");
    CameraBrain& brain;
    std::vector<VirtualCamera*> virtuals;

    Rig() : brain(cameraObject.AddComponent<CameraBrain>()) { cameraObject.AddComponent<Engine::Camera>(); }

    VirtualCamera& Add(const std::string& name, Vector3 position, Vector3 euler = {}, bool underCamera = true) {
        GameObject& object = GameObject::Create(name, underCamera ? &cameraObject.transform() : nullptr);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        VirtualCamera& camera = object.AddComponent<VirtualCamera>();
        virtuals.push_back(&camera);
        return camera;
    }
    [[nodiscard]] Vector3 CameraPosition() const { return cameraObject.transform().position(); }
};

// Faults caught: the brain following the first or the oldest camera instead of the latest
// activation, not falling back when the live one goes, moving with no live camera at all.
TEST(CameraBrain, TakesThePoseOfTheMostRecentlyActivatedLiveCamera) {
    Rig rig;
    VirtualCamera& a = rig.Add("A", {1, 0, 0});
    VirtualCamera& b = rig.Add("B", {0, 2, 0}, {0, 90, 0});
    VirtualCamera& c = rig.Add("C", {0, 0, 3});
    struct Step {
        const char* what;
        std::function<void()> act;
        VirtualCamera* expected;
    };
    const std::vector<Step> steps = {
        {"C was activated last", [] {}, &c},
        {"A activated again",
         [&a] {
             a.gameObject().SetActive(false);
             a.gameObject().SetActive(true);
         },
         &a},
        {"A switched off: C is the latest live one", [&a] { a.gameObject().SetActive(false); }, &c},
        {"C disabled: B", [&c] { c.SetEnabled(false); }, &b},
        {"B's object off too: none live", [&b] { b.gameObject().SetActive(false); }, nullptr},
    };
    Vector3 last = rig.CameraPosition();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(rig.brain.ActiveVirtualCamera(), step.expected);
        rig.engine.StepFrame();
        if (step.expected == nullptr) {
            EXPECT_EQ(rig.CameraPosition(), last);
        } else {
            EXPECT_EQ(rig.CameraPosition(), step.expected->transform().position());
            EXPECT_LT(Quaternion::Angle(rig.cameraObject.transform().rotation(), step.expected->transform().rotation()),
                      0.01f);
        }
        last = rig.CameraPosition();
    }
}

// Fault caught: virtual cameras under the moving camera drift with it frame after frame.
TEST(CameraBrain, CamerasUnderItKeepTheirWorldPoseWhenItMoves) {
    Rig rig;
    VirtualCamera& idle = rig.Add("Idle", {-4, 1, 0});
    VirtualCamera& live = rig.Add("Live", {2, 5, -3}, {30, 45, 0});
    rig.engine.StepFrames(5);
    EXPECT_EQ(rig.CameraPosition(), Vector3(2, 5, -3));
    EXPECT_EQ(live.transform().position(), Vector3(2, 5, -3));
    EXPECT_EQ(idle.transform().position(), Vector3(-4, 1, 0));
    EXPECT_LT(Quaternion::Angle(live.transform().rotation(), Quaternion::Euler(30, 45, 0)), 0.01f);
    EXPECT_LT(Quaternion::Angle(rig.cameraObject.transform().rotation(), Quaternion::Euler(30, 45, 0)), 0.01f);
}

// Fault caught: a brain that is switched off still moves the camera.
TEST(CameraBrain, SwitchedOffItLeavesTheCameraWhereItIs) {
    Rig rig;
    VirtualCamera& live = rig.Add("Live", {0, 3, 0}, {}, false);
    rig.engine.StepFrame();
    EXPECT_EQ(rig.CameraPosition(), Vector3(0, 3, 0));
    rig.brain.SetEnabled(false);
    live.transform().SetPosition({9, 9, 9});
    rig.engine.StepFrames(2);
    EXPECT_EQ(rig.CameraPosition(), Vector3(0, 3, 0));
}

}  // namespace
