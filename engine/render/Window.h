#pragma once

// The desktop window: an SDL2 window with an OpenGL 3.3 core context and the frame renderer on
// it. It feeds the window's events into a runtime (see engine/render/sdl/SdlEvents.h: input,
// screen size, the background step on focus changes, close requests) and presents what the
// renderer drew. Offscreen, SDL's offscreen driver gives the same GL picture with no display,
// for screenshots and tests. One window per process; main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Fwd.h"

namespace Engine {

struct RenderStats;
struct ShownText;

struct WindowOptions {
    std::string title = "Pomvale";
    int width = 540;          // portrait, in the desktop's units
    int height = 960;
    bool resizable = true;
    bool offscreen = false;   // SDL's offscreen driver: no display needed, nothing shown
};

struct WindowOpening;

struct WindowSize {
    int width = 0;
    int height = 0;
};

// The size a window asked to be width x height gets on a desktop whose free area (without its
// panels and the window's own frame) is usableWidth x usableHeight: the asked size when it fits,
// else the largest of the same shape that does, so that no part of the game falls off the screen.
// An unknown free area (either side 0 or less) leaves the asked size.
[[nodiscard]] WindowSize FitWindowSize(int width, int height, int usableWidth, int usableHeight) noexcept;

class Window final {
public:
    // nullptr (and the reason in the log) when no window or GL 3.3 context can be had.
    [[nodiscard]] static std::unique_ptr<Window> Open(const WindowOptions& options);
    // Open, telling apart a desktop with no display to show a window on (nothing logged then: the
    // caller says so) from a window that failed on a display that exists. Unless the environment
    // chooses SDL's driver (SDL_VIDEODRIVER), only a desktop display counts: X11 named by DISPLAY or
    // Wayland named by WAYLAND_DISPLAY, never SDL's invisible offscreen or dummy drivers.
    [[nodiscard]] static WindowOpening TryOpen(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Gives the runtime the window's facts: screen size and orientation, refresh rate, dpi, the
    // display's modes; from then on resolution requests wait for the window.
    void Attach(Runtime& runtime);
    // Takes every waiting event into the runtime; false once closing was asked for (the window
    // closed or the desktop asks the program to quit).
    [[nodiscard]] bool PumpEvents(Runtime& runtime);
    // Draws the current runtime's frame.
    void Render();
    // Writes the frame just drawn (before Present) as a PNG; false, with the reason in the log,
    // when it cannot.
    [[nodiscard]] bool SaveScreenshot(const std::filesystem::path& file) const;
    // The frame just drawn (before Present) as RGB bytes, the top row first; waits for the drawing.
    [[nodiscard]] std::vector<std::uint8_t> ReadPixels() const;
    // Shows the frame; first applies the application's vertical-sync count when it changed.
    void Present();
    // Shows a message box over the window and waits until the player closes it; false (with a
    // warning in the log) when the desktop has none to show, as offscreen.
    bool ShowMessage(const std::string& title, const std::string& text);
    // Whether the renderer draws debug lines and gizmos (see FrameRenderer::SetDebugShapesShown).
    void SetDebugShapesShown(std::function<bool()> shown);

    [[nodiscard]] int drawableWidth() const noexcept;
    [[nodiscard]] int drawableHeight() const noexcept;
    [[nodiscard]] const RenderStats& renderStats() const noexcept;
    // The screen's labels as the last frame drew them (see FrameRenderer::shownTexts).
    [[nodiscard]] const std::vector<ShownText>& shownTexts() const noexcept;
    // The swap interval last asked of the driver (the application's vertical-sync count); -2
    // before the first frame was presented.
    [[nodiscard]] int swapInterval() const noexcept;
    // SDL's id of the window, for code that sends it events (tests).
    [[nodiscard]] std::uint32_t windowId() const noexcept;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    // Sizes the window to a resolution the game asked for (Screen::SetResolution).
    void ApplyRequestedResolution(Runtime& runtime);
    std::unique_ptr<Impl> impl;
};

struct WindowOpening {
    std::unique_ptr<Window> window;   // nullptr when it could not open
    bool noDisplay = false;           // no display to open it on (the reason in displayProblem)
    std::string displayProblem;
};

}  // namespace Engine
