#pragma once

// The root of a UI tree. A root canvas in screen space is fitted to the screen every UI pass: its
// rectangle is the screen size divided by the scale factor (set by a CanvasScaler on the same
// object, else by SetScaleFactor), so canvas units are not pixels.
//   - ScreenSpaceOverlay: drawn over everything; world units are screen pixels (the canvas sits
//     at the screen's centre, z 0) and events need no camera.
//   - ScreenSpaceCamera: placed planeDistance in front of worldCamera, filling its view; without a
//     camera it behaves as an overlay.
//   - WorldSpace: a rectangle in the world, placed by its own transform; events are seen through
//     worldCamera, else the main camera.
// Canvases draw (and take pointer events) in order of sortingOrder, overlays above the others; a
// nested canvas with overrideSorting sorts its content by its own sortingOrder.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/Fwd.h"
#include "engine/ui/Fwd.h"

namespace Engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;
    bool overrideSorting = false;

    [[nodiscard]] RectTransform& rectTransform() const;
    // No enabled canvas above this one.
    [[nodiscard]] bool isRootCanvas() const;
    [[nodiscard]] Canvas& rootCanvas();
    [[nodiscard]] const Canvas& rootCanvas() const;
    // Canvas units to pixels; from the root canvas's scaler when it has an enabled one.
    [[nodiscard]] float scaleFactor() const;
    void SetScaleFactor(float value);   // used without a scaler; at least a tiny positive value
    // The camera pointer events on this canvas are seen through; nullptr for an overlay.
    [[nodiscard]] Camera* eventCamera() const;

    // Fits a root screen-space canvas to the current screen now. The UI passes do it every frame.
    void ApplyScreen();
    // Every canvas's fit, layout and draw list, now (what each frame's UI passes do).
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend void RegisterEngineUiTypes(TypeRegistry& registry);
    float scaleFactorValue = 1.0f;
};

}  // namespace Engine
