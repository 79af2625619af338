#pragma once

// Draws one frame of the running scene with OpenGL 3.3 core: each camera (in depth order) with
// the mesh renderers it sees, lit by the scene's light and fogged by its settings, then the world
// canvases and sprite renderers with the scene's depth, then (when shown) the debug lines and
// gizmos; then the screen canvases over everything. The window makes it on its GL context, which
// must stay current for the renderer's whole life. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/math/Rect.h"
#include "engine/ui/Label.h"

namespace Engine {

// A label the last frame drew on the screen, as a player reads it: its rectangle and the box its
// glyphs cover, in screen pixels (origin bottom left), the size its text was drawn at and whether
// a word had to be broken over two lines.
struct ShownText {
    Handle<Label> label;
    Rect rect;
    Rect glyphs;
    float fontSize = 0.0f;
    bool wordBroken = false;
};

// One frame's figures. The build times are the processor time of the renderer's own work on
// the main thread; submitting is the time it took on the clock, the GL driver's included (on a
// software driver, the drawing itself).
struct RenderStats {
    double sceneBuildMs = 0.0;   // gathering cameras, mesh instances, light, fog and lines
    double uiBuildMs = 0.0;      // turning the UI draw list into vertices, text included
    double submitMs = 0.0;       // uploading and issuing the GL commands, until they are queued
    int cameras = 0;
    int meshInstances = 0;       // drawn, summed over cameras
    int culledInstances = 0;     // outside a camera's view, summed over cameras
    int particles = 0;           // live particles put in as mesh instances
    int drawCalls = 0;
    int debugLines = 0;
    int uiItems = 0;             // graphics and sprite renderers drawn
    int uiVertices = 0;
};

class FrameRenderer final {
public:
    // nullptr (and the reason in the log) when the GL side cannot be set up.
    [[nodiscard]] static std::unique_ptr<FrameRenderer> Create();
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Draws the current runtime's scene and UI into the framebuffer of width x height pixels.
    void Render(int width, int height);
    [[nodiscard]] const RenderStats& stats() const noexcept;
    // The labels of overlay and camera canvases that the last frame drew, in drawing order.
    [[nodiscard]] const std::vector<ShownText>& shownTexts() const noexcept;
    // Whether debug lines and gizmos are drawn, asked once a frame; the toolkit shows them in
    // develop builds only. Without an answer (an empty function, the default) they are drawn.
    void SetDebugShapesShown(std::function<bool()> shown);
    // The framebuffer as RGB bytes, the top row first; read after Render, before presenting.
    [[nodiscard]] std::vector<std::uint8_t> ReadPixels(int width, int height) const;

private:
    struct Impl;
    explicit FrameRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine
