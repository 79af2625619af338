#pragma once

// The UI's work once per frame, and what it leaves for the renderer and the event system.
//
// The runtime runs two UI passes a frame (installed the first time a canvas, graphic, layout group
// or event system is created): an early one, before any frame step, that fits the root canvases
// to the screen, runs the layout groups, rebuilds the draw list and then lets the current event
// system process the frame's pointers; and a late one, after deferred destroys, that does the
// same fitting, layout and draw list for the renderer. A ray cast between passes rebuilds the
// draw list (without layout) when something it depends on changed since.
//
// The draw list holds every enabled graphic of the active root canvases in draw order: canvases
// by sortingOrder (overlays above the others), inside a canvas in hierarchy order, parents first.

#include <cstdint>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Fwd.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

class Graphic;
class RectTransform;

struct UiDrawBatch {
    Handle<Canvas> canvas;      // the root canvas, or a nested one that overrides sorting
    Handle<Camera> camera;      // the event camera; null for an overlay
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overlay = true;        // drawn in screen pixels
};

// A rectangle that clips the graphics below a RectMask (and further masks above it).
struct UiClip {
    Matrix4x4 world;
    Rect rect;                  // in the mask's own local space
    int parent = -1;            // the enclosing clip, or -1
};

struct UiDrawItem {
    Handle<Graphic> graphic;
    Matrix4x4 world;            // local to world of the graphic's rect transform
    Rect rect;                  // in the graphic's own local space
    float alpha = 1.0f;         // of the canvas groups above it
    bool blocksRaycasts = true; // the canvas groups above it let ray casts hit it
    int batch = 0;
    int clip = -1;
    int depth = 0;              // its place in the list
    // Screen-pixel bounds of an overlay item (world x, y); ray casts skip points outside them.
    Vector2 boundsMin{-Mathf::Infinity, -Mathf::Infinity};
    Vector2 boundsMax{Mathf::Infinity, Mathf::Infinity};
};

struct UiDrawList {
    std::vector<UiDrawBatch> batches;
    std::vector<UiClip> clips;
    std::vector<UiDrawItem> items;
};

class UiSystem final {
public:
    // Adds the two UI passes to the current runtime, once per runtime.
    static void EnsureInstalled();
    // The object's rect transform, put in place of a plain transform when it has none.
    static RectTransform& EnsureRectTransform(GameObject& object);
    // Something the draw list depends on changed (rectangles, enabled graphics, canvases, groups).
    static void MarkChanged() noexcept;

    // Screen fitting, layout and draw list now.
    static void UpdateCanvases();
    // The draw list, rebuilt first when stale.
    [[nodiscard]] static const UiDrawList& drawList();
    // Every ray-cast target under the screen point, topmost first, into results (cleared first).
    static void Raycast(Vector2 screenPosition, std::vector<RaycastResult>& results);

    // The enabled root canvases, in the order they were enabled.
    [[nodiscard]] static std::vector<Canvas*> rootCanvases();

    // Kept by the canvases themselves.
    static void AddCanvas(Canvas& canvas);
    static void RemoveCanvas(Canvas& canvas) noexcept;
};

}  // namespace Engine
