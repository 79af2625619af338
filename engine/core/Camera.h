#pragma once

// A camera component: perspective (vertical field of view) or orthographic (half height), near and
// far planes, and the aspect ratio of the screen. Left-handed, y up: the camera looks down its own
// +z axis. Screen points are pixels with the origin at the bottom left; a screen point's z is the
// depth along the camera's forward axis. Viewport points are the same with x and y in 0..1.
// All conversions are pure maths on the current transform and screen, so they work headless.
// Components may hook the moments just before and just after the camera renders (a scene setting
// switched for one camera only): the frame renderer runs them around taking the camera's pass,
// headless too, where building the frame is all the rendering there is.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Camera final : public Component {
public:
    float fieldOfView = 60.0f;        // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;    // half of the visible height, world units
    float depth = 0.0f;               // drawing order among cameras: higher draws later
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};

    // The first enabled camera tagged "MainCamera", or nullptr.
    [[nodiscard]] static Camera* main();
    // Every enabled camera, in the order they were enabled.
    [[nodiscard]] static std::vector<Camera*> allCameras();

    // Screen width over height (1 for a screen without height).
    [[nodiscard]] float aspect() const;
    [[nodiscard]] int pixelWidth() const;
    [[nodiscard]] int pixelHeight() const;

    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 position) const;
    // z of the screen point is the depth in front of the camera.
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 position) const;
    [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 position) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(Vector3 position) const;
    [[nodiscard]] Vector3 ScreenToViewportPoint(Vector3 position) const;
    [[nodiscard]] Vector3 ViewportToScreenPoint(Vector3 position) const;
    // From the near plane through the screen point (x and y used), direction normalised.
    [[nodiscard]] Ray ScreenPointToRay(Vector3 position) const;
    [[nodiscard]] Ray ViewportPointToRay(Vector3 position) const;

    // For a renderer: world to view space with GL conventions (view space looks down -z), and
    // the GL-style projection.
    [[nodiscard]] Matrix4x4 worldToCameraMatrix() const;
    [[nodiscard]] Matrix4x4 projectionMatrix() const;

    // Render callbacks: before runs just before the camera renders, after just after it; either may
    // be empty. Each kind runs in the order added; an exception is logged and the others still run.
    // Returns the id for RemoveRenderCallbacks (never 0).
    int AddRenderCallbacks(std::function<void()> before, std::function<void()> after);
    void RemoveRenderCallbacks(int callbacksId);
    // Called by the frame renderer around this camera's pass.
    void RunBeforeRender();
    void RunAfterRender();

    void OnEnable() override;
    void OnDisable() override;

private:
    // Camera space (x right, y up, z forward) to viewport x, y in 0..1, z kept.
    [[nodiscard]] Vector3 CameraToViewport(Vector3 local) const;
    [[nodiscard]] Vector3 ViewportToCamera(Vector3 viewport) const;

    struct RenderCallbacks {
        int id = 0;
        std::function<void()> before;
        std::function<void()> after;
    };
    void RunRenderCallbacks(bool before);

    std::vector<RenderCallbacks> renderCallbacks;
    int lastRenderCallbackId = 0;
};

}  // namespace Engine
