/*
 * Tracks the enabled cameras, runs callbacks around a render and converts points between world,
 * viewport and screen space. OnEnable and OnDisable keep one list shared by all cameras, which
 * main and allCameras filter by state and current runtime. Conversions between world and screen go
 * through viewport space, where 0.5, 0.5 is the centre and z stays the distance along the camera's
 * forward axis. CameraToViewport and ViewportToCamera are inverses and must change together.
 */
#include "engine/core/Camera.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"

namespace Engine {
namespace {

// Enabled cameras of every runtime in enable order; each runtime reads its own. Handles, so a
// camera of a runtime that is gone reads as absent.
std::vector<Handle<Camera>> enabledCameras;

// Keeps a perspective division finite for points in the camera's own plane.
float SafeDepth(float z) {
    constexpr float smallest = 1e-7f;
    if (std::fabs(z) >= smallest) return z;
    // The sign is kept so that a point just behind the camera stays behind it; exactly zero counts
    // as in front.
    return z < 0.0f ? -smallest : smallest;
}

}  // namespace

// With several tagged cameras, the one enabled earliest wins.
Camera* Camera::main() {
    for (const Handle<Camera>& camera : enabledCameras) {
        Camera* alive = camera.Get();
        if (alive != nullptr && alive->isActiveAndEnabled() && ObjectStore::IsCurrentHomeOf(*alive) &&
            alive->gameObject().CompareTag("MainCamera"))
            return alive;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> result;
    for (const Handle<Camera>& camera : enabledCameras) {
        Camera* alive = camera.Get();
        if (alive != nullptr && alive->isActiveAndEnabled() && ObjectStore::IsCurrentHomeOf(*alive)) {
            result.push_back(alive);
        }
    }
    return result;
}

void Camera::OnEnable() {
    // Removing the camera before adding it keeps it listed once and puts it last in enable order.
    // The same pass drops handles to destroyed cameras.
    std::erase_if(enabledCameras, [this](const Handle<Camera>& camera) { return !camera || camera.Get() == this; });
    enabledCameras.emplace_back(this);
}

void Camera::OnDisable() {
    std::erase_if(enabledCameras, [this](const Handle<Camera>& camera) { return !camera || camera.Get() == this; });
}

int Camera::AddRenderCallbacks(std::function<void()> before, std::function<void()> after) {
    const int newId = ++lastRenderCallbackId;
    renderCallbacks.push_back({newId, std::move(before), std::move(after)});
    return newId;
}

void Camera::RemoveRenderCallbacks(int callbacksId) {
    std::erase_if(renderCallbacks, [callbacksId](const RenderCallbacks& entry) { return entry.id == callbacksId; });
}

void Camera::RunBeforeRender() { RunRenderCallbacks(true); }
void Camera::RunAfterRender() { RunRenderCallbacks(false); }

void Camera::RunRenderCallbacks(bool before) {
    // A callback may add or remove callbacks (its own included): walk a copy.
    const std::vector<RenderCallbacks> snapshot = renderCallbacks;
    // Because of the copy, a callback removed during this run is still called, and one added waits
    // for the next run.
    for (const RenderCallbacks& entry : snapshot) {
        const std::function<void()>& call = before ? entry.before : entry.after;
        if (!call) continue;
        try {
            call();
        } catch (const std::exception& error) {
            // An exception from one callback is logged, and the remaining callbacks still run.
            Log::Exception(error);
        }
    }
}

float Camera::aspect() const {
    const int height = Screen::height();
    // A screen with no height counts as square, which avoids a division by zero.
    return height > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(height) : 1.0f;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

// Example in perspective with a 90 degree field of view and aspect 2: tanHalf is 1, so the local
// point (2, 1, 4) gives x = 2 / 16 + 0.5 = 0.625 and y = 1 / 8 + 0.5 = 0.625. The original z is
// returned, not the adjusted one used for dividing.
Vector3 Camera::CameraToViewport(Vector3 local) const {
    const float ratio = aspect();
    if (orthographic) {
        const float halfHeight = orthographicSize != 0.0f ? orthographicSize : 1e-7f;
        return {local.x / (2.0f * halfHeight * ratio) + 0.5f, local.y / (2.0f * halfHeight) + 0.5f, local.z};
    }
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float z = SafeDepth(local.z);
    return {local.x / (2.0f * z * tanHalf * ratio) + 0.5f, local.y / (2.0f * z * tanHalf) + 0.5f, local.z};
}

// Takes the example above back: 0.125 * 2 * 4 * 2 = 2 for x and 0.125 * 2 * 4 = 1 for y. In
// perspective a z of 0 gives the camera's own position whatever x and y are.
Vector3 Camera::ViewportToCamera(Vector3 viewport) const {
    const float ratio = aspect();
    if (orthographic) {
        return {(viewport.x - 0.5f) * 2.0f * orthographicSize * ratio, (viewport.y - 0.5f) * 2.0f * orthographicSize,
                viewport.z};
    }
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {(viewport.x - 0.5f) * 2.0f * viewport.z * tanHalf * ratio,
            (viewport.y - 0.5f) * 2.0f * viewport.z * tanHalf, viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    const Transform& own = transform();
    // Only position and rotation are undone, so the transform's scale does not affect the
    // projection.
    const Vector3 local = Quaternion::Inverse(own.rotation()) * (position - own.position());
    return CameraToViewport(local);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    const Transform& own = transform();
    return own.position() + own.rotation() * ViewportToCamera(position);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
    // At least one pixel is assumed, so an empty screen cannot divide by zero.
    const float width = static_cast<float>(std::max(1, pixelWidth()));
    const float height = static_cast<float>(std::max(1, pixelHeight()));
    return {position.x / width, position.y / height, position.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
    return {position.x * static_cast<float>(pixelWidth()), position.y * static_cast<float>(pixelHeight()), position.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(Vector3 position) const {
    // Both kinds of ray start on the near plane, not at the camera. Orthographic rays all run
    // parallel to forward; perspective rays spread out from the camera's position.
    const Vector3 onNear = ViewportToWorldPoint({position.x, position.y, nearClipPlane});
    if (orthographic) return Ray(onNear, transform().forward());
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 position) const { return ViewportPointToRay(ScreenToViewportPoint(position)); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& own = transform();
    const Matrix4x4 cameraToWorld = Matrix4x4::TRS(own.position(), own.rotation(), Vector3::one);
    // The camera looks along +z in its transform but along -z in view space, as in OpenGL, so a
    // point 5 units ahead gets z = -5. Vector3::one keeps the transform's scale out, as in
    // WorldToViewportPoint.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * cameraToWorld.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    const float ratio = aspect();
    if (orthographic) {
        // orthographicSize is half the height: size 5 at aspect 2 spans -10 to 10 across and -5 to
        // 5 up.
        return Matrix4x4::Ortho(-orthographicSize * ratio, orthographicSize * ratio, -orthographicSize,
                                orthographicSize, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, ratio, nearClipPlane, farClipPlane);
}

}  // namespace Engine
