#pragma once

// From a graphic's local space (y up) to where its vertices go: screen pixels (y down) through an
// affine map for an overlay canvas or a projection through the camera for a camera canvas, or
// world space for a world canvas. Not API: used by the UI draw builder.

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"

namespace Engine::detail {

struct UiMapper {
    enum class Mode { Overlay, Projected, World };
    Mode mode = Mode::Overlay;
    float height = 0.0f;
    float width = 0.0f;
    // Overlay: screen = (a x + b y + tx, height - (c x + d y + ty)).
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;
    Matrix4x4 world;
    // Projected: the camera's; World: the camera text sizes are judged through, when hasCamera.
    Matrix4x4 viewProjection;
    bool hasCamera = false;

    // The point as the vertex takes it: screen pixels with z 0, or a world point.
    [[nodiscard]] Vector3 Map(float x, float y) const {
        if (mode == Mode::World) return world.MultiplyPoint3x4({x, y, 0.0f});
        const ImVec2 screen = ToScreen(x, y);
        return {screen.x, screen.y, 0.0f};
    }

    [[nodiscard]] ImVec2 ToScreen(float x, float y) const {
        if (mode == Mode::Overlay) return {a * x + b * y + tx, height - (c * x + d * y + ty)};
        const Vector3 point = world.MultiplyPoint3x4({x, y, 0.0f});
        const Vector4 clip = viewProjection * Vector4(point.x, point.y, point.z, 1.0f);
        const float w = clip.w > 1e-6f ? clip.w : 1e-6f;
        return {(clip.x / w * 0.5f + 0.5f) * width, height - (clip.y / w * 0.5f + 0.5f) * height};
    }

    // Whether the local point lies in front of the camera; the GPU clips world vertices itself.
    [[nodiscard]] bool InFront(float x, float y) const {
        if (mode != Mode::Projected) return true;
        const Vector3 point = world.MultiplyPoint3x4({x, y, 0.0f});
        return (viewProjection * Vector4(point.x, point.y, point.z, 1.0f)).w > 1e-4f;
    }
    [[nodiscard]] bool RectInFront(const Rect& rect) const {
        return InFront(rect.xMin(), rect.yMin()) && InFront(rect.xMax(), rect.yMin()) &&
               InFront(rect.xMax(), rect.yMax()) && InFront(rect.xMin(), rect.yMax());
    }

    // How many screen pixels one local unit covers at the rectangle's corner (1 when no camera
    // says), for the choice of baked font face.
    [[nodiscard]] float PixelsPerUnit(const Rect& rect) const {
        if (mode == Mode::World && !hasCamera) return 1.0f;
        const ImVec2 origin = ToScreen(rect.xMin(), rect.yMin());
        const ImVec2 across = ToScreen(rect.xMin() + 1.0f, rect.yMin());
        const float pixels = std::hypot(across.x - origin.x, across.y - origin.y);
        return pixels > 0.0f && std::isfinite(pixels) ? pixels : 1.0f;
    }
};

// The screen-pixel box around the rectangle's corners (x0, y0, x1, y1, y down).
[[nodiscard]] inline ImVec4 ScreenBox(const UiMapper& mapper, const Rect& rect) {
    const ImVec2 corners[4] = {mapper.ToScreen(rect.xMin(), rect.yMin()), mapper.ToScreen(rect.xMax(), rect.yMin()),
                               mapper.ToScreen(rect.xMax(), rect.yMax()), mapper.ToScreen(rect.xMin(), rect.yMax())};
    ImVec4 box(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (const ImVec2& corner : corners) {
        box.x = std::min(box.x, corner.x);
        box.y = std::min(box.y, corner.y);
        box.z = std::max(box.z, corner.x);
        box.w = std::max(box.w, corner.y);
    }
    return box;
}

}  // namespace Engine::detail
