#include "engine/rig/VirtualCamera.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rig/CameraBrain.h"
#include "support/EngineFixture.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Engine::VirtualCamera;

// Faults caught: the camera jumping onto its target instead of keeping its offset, an old offset
// kept for a new target, following going on once the target is cleared.
TEST(VirtualCamera, KeepsItsOffsetToTheFollowTarget) {
    TestSupport::EngineFixture engine;
    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.AddComponent<Engine::CameraBrain>();
    GameObject& player = GameObject::Create("Player");
    GameObject& dog = GameObject::Create("Dog");
    dog.transform().SetPosition({10, 0, 0});
    GameObject& virtualObject = GameObject::Create("Follow cam");
    virtualObject.transform().SetPosition({0, 5, -5});
    VirtualCamera& camera = virtualObject.AddComponent<VirtualCamera>();
    camera.follow = &player.transform();
    engine.StepFrame();
    EXPECT_EQ(virtualObject.transform().position(), Vector3(0, 5, -5));

    player.transform().SetPosition({1, 0, 2});
    engine.StepFrame();
    EXPECT_EQ(virtualObject.transform().position(), Vector3(1, 5, -3));
    EXPECT_EQ(cameraObject.transform().position(), Vector3(1, 5, -3));

    camera.follow = &dog.transform();   // the offset is measured anew: (-9, 5, -3)
    engine.StepFrame();
    dog.transform().SetPosition({10, 0, 1});
    engine.StepFrame();
    EXPECT_EQ(virtualObject.transform().position(), Vector3(1, 5, -2));

    camera.follow = nullptr;
    dog.transform().SetPosition({20, 0, 0});
    engine.StepFrame();
    EXPECT_EQ(virtualObject.transform().position(), Vector3(1, 5, -2));
    EXPECT_EQ(cameraObject.transform().position(), Vector3(1, 5, -2));
}

// Fault caught: a destroyed camera still counted as live.
TEST(VirtualCamera, ADestroyedCameraIsNoLongerLive) {
    TestSupport::EngineFixture engine;
    VirtualCamera& first = GameObject::Create("First").AddComponent<VirtualCamera>();
    VirtualCamera& second = GameObject::Create("Second").AddComponent<VirtualCamera>();
    EXPECT_EQ(VirtualCamera::MostRecentLive(), &second);
    engine.runtime().Destroy(&second.gameObject());
    engine.StepFrame();
    EXPECT_EQ(VirtualCamera::MostRecentLive(), &first);
}

}  // namespace
