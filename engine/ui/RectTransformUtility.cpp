/*
 * Converts between screen points and the plane of a UI rectangle by casting a ray and intersecting
 * it in the rectangle's local space. Both point conversions share Hit, which yields the local
 * point and the distance along the ray; the containment test builds on the local one. An empty
 * result means that the plane was not hit, not that the point lies outside the rectangle.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/PlaneHit.h"

namespace Engine {
namespace {

// Also hands back the ray, which the world-space conversion needs to turn the distance into a
// point. A negative distance is refused only with a camera: the overlay ray starts at z 0, and an
// element at a negative z must still be found.
std::optional<detail::PlaneHit> Hit(const RectTransform& rect, Vector2 screenPoint, const Camera* camera, Ray& ray) {
    ray = RectTransformUtility::ScreenPointToRay(camera, screenPoint);
    const auto hit = detail::HitLocalPlane(rect.localToWorldMatrix(), ray.origin, ray.direction);
    if (!hit || (camera != nullptr && hit->distance < 0.0f)) return std::nullopt;
    return hit;
}

}  // namespace

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
    if (camera != nullptr) return camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    return Ray({screenPoint.x, screenPoint.y, 0.0f}, Vector3::forward);
}

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                                Vector2 screenPoint,
                                                                                const Camera* camera) {
    Ray ray;
    const auto hit = Hit(rect, screenPoint, camera, ray);
    if (!hit) return std::nullopt;
    return ray.GetPoint(hit->distance);
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                Vector2 screenPoint,
                                                                                const Camera* camera) {
    Ray ray;
    const auto hit = Hit(rect, screenPoint, camera, ray);
    if (!hit) return std::nullopt;
    return hit->local;
}

// Testing in local space lets one upright rectangle serve for rotated and scaled elements too.
bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    const auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    return local && rect.rect().Contains(*local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (camera == nullptr) return {worldPoint.x, worldPoint.y};
    const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    return {screen.x, screen.y};
}

}  // namespace Engine
