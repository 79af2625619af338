/*
 * Checks that a billboard takes on its camera's world rotation on each frame and keeps its own
 * rotation without a camera. The camera hangs under a turned rig, so its local and world rotations
 * differ, and the rig turns again between two frames.
 */
#include "kit/scene/BillboardCameraAligned.h"

#include <gtest/gtest.h>

#include "engine/base/Handle.h"
#include "engine/math/Quaternion.h"
#include "tests/kit/scene/KitSceneTestSupport.h"

namespace {

using Engine::GameObject;
using Engine::Quaternion;

// Supplies the camera from a field in place of the base's lookup.
class FacingBillboard final : public HcUtils::BillboardCameraAligned {
public:
    [[nodiscard]] Engine::Camera* Camera() const override { return facing.Get(); }
    Engine::Handle<Engine::Camera> facing;
};

class BillboardCameraAlignedTest : public KitSceneTests::KitSceneTest {};

// Faults caught: the billboard facing once instead of every frame, copying the camera's local
// rotation instead of its world one, turning without a camera.
TEST_F(BillboardCameraAlignedTest, TakesItsCamerasWorldRotationEveryFrame) {
    GameObject& rigRoot = GameObject::Create("Rig");
    rigRoot.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject& cameraObject = GameObject::Create("Camera", &rigRoot.transform());
    // The rig adds 90 degrees about y, so copying this local rotation would leave the sign 90
    // degrees off.
    cameraObject.transform().SetLocalRotation(Quaternion::Euler(30, 0, 0));
    Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();
    FacingBillboard& billboard = GameObject::Create("Sign").AddComponent<FacingBillboard>();
    billboard.facing = &camera;
    HcUtils::BillboardCameraAligned& plain =
        GameObject::Create("Plain").AddComponent<HcUtils::BillboardCameraAligned>();
    // A tilt other than identity, so that a reset would show up as a 45 degree error.
    plain.transform().SetRotation(Quaternion::Euler(0, 0, 45));

    engine.StepFrame();
    EXPECT_LT(Quaternion::Angle(billboard.transform().rotation(), cameraObject.transform().rotation()), 0.01f);
    // From 90 to -60 is a turn of 150 degrees, which a billboard that faced its camera only once
    // would miss.
    rigRoot.transform().SetRotation(Quaternion::Euler(0, -60, 0));
    engine.StepFrame();
    EXPECT_LT(Quaternion::Angle(billboard.transform().rotation(), cameraObject.transform().rotation()), 0.01f);
    EXPECT_LT(Quaternion::Angle(plain.transform().rotation(), Quaternion::Euler(0, 0, 45)), 0.01f);
}

}  // namespace
