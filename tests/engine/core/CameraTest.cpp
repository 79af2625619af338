/*
 * Checks how a camera maps points between world, screen and viewport space, how it casts rays, and
 * how the main camera is picked. Each test builds an EngineFixture first, because the expected
 * pixels rest on its 1080 x 1920 screen, and then creates cameras on fresh objects. Projections
 * are checked both ways: a point goes to the screen and must come back to where it started, with z
 * carrying the depth in front of the camera.
 */
#include "engine/core/Camera.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "support/EngineFixture.h"
#include "support/VectorExpect.h"

namespace {

using Engine::Camera;
using Engine::Vector3;
using TestSupport::EngineFixture;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    TestSupport::ExpectNear(actual, expected, tolerance);
}

// Needs a live EngineFixture, which the tests construct first. With no arguments the camera sits
// at the origin, unrotated, so world z equals depth in the projection table.
Camera& MakeCamera(Vector3 position = {}, Vector3 euler = {}) {
    Engine::GameObject& object = Engine::GameObject::Create("Camera");
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    return object.AddComponent<Camera>();
}

TEST(Camera, ProjectsAlongItsForwardAxis) {
    EngineFixture engine;   // 1080 x 1920
    Camera& camera = MakeCamera();
    const float top = 10.0f * std::tan(30.0f * Engine::Mathf::Deg2Rad);
    struct Case {
        const char* name;
        bool orthographic;
        Vector3 world;
        Vector3 screen;
    };
    // At depth 10 a half angle of 30 degrees gives top = 10 * tan(30), about 5.77, which lands on
    // y = 1920. The half width is that times 1080 / 1920 = 0.5625, about 3.25. In the orthographic
    // rows the half height is 5, so x = -2.8125 lands on the left edge.
    const Case cases[] = {
        {"centre", false, {0.0f, 0.0f, 10.0f}, {540.0f, 960.0f, 10.0f}},
        {"top edge of the view", false, {0.0f, top, 10.0f}, {540.0f, 1920.0f, 10.0f}},
        {"right edge of the view", false, {top * 1080.0f / 1920.0f, 0.0f, 10.0f}, {1080.0f, 960.0f, 10.0f}},
        {"orthographic top", true, {0.0f, 5.0f, 3.0f}, {540.0f, 1920.0f, 3.0f}},
        {"orthographic left", true, {-5.0f * 1080.0f / 1920.0f, 0.0f, 3.0f}, {0.0f, 960.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera.orthographic = c.orthographic;
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 1e-2f);
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world);
        const Vector3 viewport = camera.WorldToViewportPoint(c.world);
        ExpectNear(viewport, {c.screen.x / 1080.0f, c.screen.y / 1920.0f, c.screen.z}, 1e-4f);
        ExpectNear(camera.ViewportToWorldPoint(viewport), c.world);
    }
}

TEST(Camera, TurnedCameraRoundTripsAndCastsRays) {
    EngineFixture engine;
    Camera& camera = MakeCamera({1.0f, 2.0f, 3.0f}, {20.0f, -40.0f, 5.0f});
    const Vector3 world{-4.0f, 1.5f, 12.0f};
    const Vector3 screen = camera.WorldToScreenPoint(world);
    EXPECT_GT(screen.z, 0.0f);
    ExpectNear(camera.ScreenToWorldPoint(screen), world);
    const Engine::Ray ray = camera.ScreenPointToRay(screen);
    // The ray starts on the near plane and passes through the point.
    ExpectNear(camera.WorldToScreenPoint(ray.origin), {screen.x, screen.y, camera.nearClipPlane}, 1e-2f);
    const Vector3 toPoint = (world - ray.origin).normalized();
    ExpectNear(ray.direction, toPoint, 1e-4f);
    // A point at the camera's own depth stays finite.
    const Vector3 beside = camera.WorldToScreenPoint(camera.transform().position());
    EXPECT_TRUE(std::isfinite(beside.x) && std::isfinite(beside.y));
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMain) {
    EngineFixture engine;
    Camera& other = MakeCamera();
    // A camera without the tag does not count as main, even when it is the sole one.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera();
    first.gameObject().SetTag("MainCamera");
    Camera& second = MakeCamera();
    second.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    // Disabling takes a camera off this list; the others keep their creation order.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&other, &second}));
    Engine::Screen::SetSize(2000, 1000);
    EXPECT_FLOAT_EQ(second.aspect(), 2.0f);
}

}  // namespace
