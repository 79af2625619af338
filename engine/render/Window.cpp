/*
 * Opens an SDL window with an OpenGL context and carries a runtime's frames through it. TryOpen
 * builds the video subsystem, window, context and renderer in that order, and a Window comes into
 * being only when every step worked. Attach then copies the display's facts into the runtime, and
 * a frame runs PumpEvents, Render, an optional pixel read and Present. They share the cached
 * metrics: event handling refreshes them, and drawing and reading back both use the cached
 * drawable size.
 */
#include "engine/render/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include <SDL2/SDL.h>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/detail/Gl.h"
#include "engine/render/sdl/SdlEvents.h"
#include "engine/render/sdl/SdlMessageBox.h"
#include "engine/runtime/Runtime.h"

namespace Engine {
namespace {

constexpr Uint32 sdlSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// The video subsystem for one window's life: up on construction, down again on destruction.
class SdlVideo final {
public:
    SdlVideo() : up(SDL_InitSubSystem(sdlSubsystems) == 0) {}
    ~SdlVideo() {
        // SDL counts subsystem starts, so only a start that succeeded may be paired with a quit.
        // Copying is deleted because a copy would quit a second time.
        if (up) SDL_QuitSubSystem(sdlSubsystems);
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    [[nodiscard]] bool ok() const noexcept { return up; }

private:
    bool up;
};

struct WindowDeleter {
    void operator()(SDL_Window* window) const noexcept { SDL_DestroyWindow(window); }
};

struct ContextDeleter {
    void operator()(void* context) const noexcept { SDL_GL_DeleteContext(context); }
};

}  // namespace

// TryOpen fills this step by step, and an early return there drops it, undoing the steps already
// made. A finished Window has all four pointers set, so its methods use them without null checks.
struct Window::Impl {
    // Declared in the order they are made; destroyed in reverse (renderer, context, window, SDL).
    std::unique_ptr<SdlVideo> video;
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::unique_ptr<void, ContextDeleter> context;
    std::unique_ptr<FrameRenderer> renderer;
    SdlEventTranslator events;
    SdlWindowMetrics metrics;
    int appliedSwapInterval = -2;   // none applied yet

    // Window size is in the desktop's units and drawable size in pixels; on a high-DPI display the
    // two differ, so both are kept.
    void ReadMetrics() {
        metrics.windowId = SDL_GetWindowID(window.get());
        SDL_GetWindowSize(window.get(), &metrics.windowWidth, &metrics.windowHeight);
        SDL_GL_GetDrawableSize(window.get(), &metrics.drawableWidth, &metrics.drawableHeight);
    }
};

WindowSize FitWindowSize(int width, int height, int usableWidth, int usableHeight) noexcept {
    if (usableWidth <= 0 || usableHeight <= 0 || width <= 0 || height <= 0) return {width, height};
    if (width <= usableWidth && height <= usableHeight) return {width, height};
    // The scale of the side that overflows most, in 64-bit so that no product overflows.
    const auto w = static_cast<long long>(width);
    const auto h = static_cast<long long>(height);
    // Compares width/height with usableWidth/usableHeight, cross-multiplied to stay in integers.
    // 2000 x 1000 in 1000 x 800 gives 1,600,000 > 1,000,000, so width is the limit and the result
    // is 1000 x 500.
    if (w * usableHeight > h * usableWidth) {
        return {usableWidth, std::max(1, static_cast<int>(h * usableWidth / w))};
    }
    // Height is the limit here: 540 x 960 in 1366 x 728 becomes 409 x 728. Division rounds down,
    // so the result stays inside the free area, and the floor of 1 keeps a very thin shape from
    // losing a side.
    return {std::max(1, static_cast<int>(w * usableHeight / h)), usableHeight};
}

namespace {

// A variable that is set but empty counts as unset.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The desktop displays this environment names, as SDL's driver list ("x11,wayland"); empty when it
// names none. Trying only those keeps SDL from probing for a compositor that is not there (which
// prints a line of its own) and from settling on a driver that shows nothing.
std::string DesktopDrivers() {
    std::string drivers;
    if (IsSet("DISPLAY")) drivers = "x11";
    if (IsSet("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    WindowOpening opening = TryOpen(options);
    // Only the missing display is logged here, because TryOpen leaves that one to its caller; its
    // window and context failures are logged where they happen.
    if (opening.noDisplay) Log::Error("Window: %s", opening.displayProblem.c_str());
    return std::move(opening.window);
}

WindowOpening Window::TryOpen(const WindowOptions& options) {
    WindowOpening opening;
    // SDL reads the driver when the video subsystem comes up. A choice the environment made stands.
    if (options.offscreen) {
        // Overwrites a driver the environment chose, since an offscreen request must win over it.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    } else if (!IsSet("SDL_VIDEODRIVER")) {
        const std::string drivers = DesktopDrivers();
        if (drivers.empty()) {
            opening.noDisplay = true;
            opening.displayProblem = "no display could be opened: neither DISPLAY nor WAYLAND_DISPLAY is set";
            return opening;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    auto impl = std::make_unique<Impl>();
    impl->video = std::make_unique<SdlVideo>();
    // A driver was named but none came up. This also counts as no display, and the message gains
    // the variables that were set, such as " (DISPLAY=:0)", to show what was tried.
    if (!impl->video->ok()) {
        opening.noDisplay = true;
        opening.displayProblem = std::string("no display could be opened: ") + SDL_GetError();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            if (IsSet(name)) opening.displayProblem += std::string(" (") + name + "=" + std::getenv(name) + ")";
        }
        return opening;
    }
    // These attributes must be set before the window is created, because SDL picks the window's
    // pixel format from the buffer sizes; the version and profile are used when the context is
    // made.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // A size of zero or less falls back to the default portrait size, each side on its own.
    const int width = options.width > 0 ? options.width : 540;
    const int height = options.height > 0 ? options.height : 960;
    impl->window.reset(
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags));
    if (!impl->window) {
        Log::Error("Window: cannot open a %d x %d window: %s", width, height, SDL_GetError());
        return opening;
    }
    // A desktop smaller than the window (a laptop 768 pixels high holds no 960-high window) gets a
    // window of the same shape that fits its free area, frame included. SDL's offscreen and dummy
    // drivers have no desktop, only a made-up display mode.
    SDL_Rect usable;
    const int display = SDL_GetWindowDisplayIndex(impl->window.get());
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool desktop =
        driver != nullptr && std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy";
    if (desktop && display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0) {
        int top = 0, left = 0, bottom = 0, right = 0;
        // Without known borders the window is fitted as if it had no frame.
        if (SDL_GetWindowBordersSize(impl->window.get(), &top, &left, &bottom, &right) != 0)
            top = left = bottom = right = 0;
        // If the borders leave no free area, FitWindowSize returns the asked size and the window
        // stays as created.
        const WindowSize fitted = FitWindowSize(width, height, usable.w - left - right, usable.h - top - bottom);
        if (fitted.width != width || fitted.height != height) {
            Log::Info("Window: %d x %d does not fit the desktop's %d x %d, opened at %d x %d", width, height, usable.w,
                      usable.h, fitted.width, fitted.height);
            SDL_SetWindowSize(impl->window.get(), fitted.width, fitted.height);
            // SDL's position that centres a window on a display, in the int its calls take.
            const int centered = static_cast<int>(SDL_WINDOWPOS_CENTERED_MASK | static_cast<unsigned>(display));
            // The window was centred at its old size, so it is centred again on the same display
            // after shrinking.
            SDL_SetWindowPosition(impl->window.get(), centered, centered);
        }
    }
    impl->context.reset(SDL_GL_CreateContext(impl->window.get()));
    if (!impl->context) {
        Log::Error("Window: no OpenGL 3.3 core context: %s", SDL_GetError());
        return opening;
    }
    // The glGetString calls below read from the context that is current on this thread.
    SDL_GL_MakeCurrent(impl->window.get(), impl->context.get());
    impl->renderer = FrameRenderer::Create();
    if (!impl->renderer) return opening;
    impl->ReadMetrics();
    Log::Info("Window: %d x %d pixels, %s on %s", impl->metrics.drawableWidth, impl->metrics.drawableHeight,
              reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // The constructor is private, so make_unique cannot reach it.
    opening.window.reset(new Window(std::move(impl)));
    return opening;
}

Window::Window(std::unique_ptr<Impl> newImpl) : impl(std::move(newImpl)) {}
// Defined here, where Impl is complete, as unique_ptr needs in order to delete it.
Window::~Window() = default;

void Window::Attach(Runtime& runtime) {
    impl->ReadMetrics();
    SdlEventTranslator::ApplyScreenSize(runtime, impl->metrics);
    ScreenState& screen = runtime.screen();
    const int display = SDL_GetWindowDisplayIndex(impl->window.get());
    SDL_DisplayMode mode;
    // A refresh rate or dpi that SDL cannot tell, or reports as 0, leaves the runtime's present
    // value standing.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        screen.refreshRate = mode.refresh_rate;
    float dpi = 0.0f;
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) screen.dpi = dpi;
    // Cleared first so that attaching again does not list the modes twice.
    screen.displayResolutions.clear();
    const int modes = display >= 0 ? SDL_GetNumDisplayModes(display) : 0;
    for (int i = 0; i < modes; ++i) {
        if (SDL_GetDisplayMode(display, i, &mode) == 0)
            screen.displayResolutions.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    screen.windowAttached = true;
    runtime.application().graphicsDeviceType = "OpenGLCore";
}

void Window::ApplyRequestedResolution(Runtime& runtime) {
    ScreenState& screen = runtime.screen();
    if (!screen.requestedResolution) return;
    const Resolution wanted = *screen.requestedResolution;
    // The request is copied and then cleared, so each one is applied once, even if the desktop
    // grants another size.
    screen.requestedResolution.reset();
    // The request is in pixels; the window is sized in the desktop's units.
    const double unitsPerPixel =
        static_cast<double>(impl->metrics.windowWidth) / static_cast<double>(std::max(impl->metrics.drawableWidth, 1));
    SDL_SetWindowSize(impl->window.get(), std::max(1, static_cast<int>(std::lround(wanted.width * unitsPerPixel))),
                      std::max(1, static_cast<int>(std::lround(wanted.height * unitsPerPixel))));
    // Read back rather than assumed, so the runtime is told the size the window reports.
    impl->ReadMetrics();
    SdlEventTranslator::ApplyScreenSize(runtime, impl->metrics);
}

bool Window::PumpEvents(Runtime& runtime) {
    // Runs before the events are polled, so the runtime has the new size before it takes input
    // measured against it.
    ApplyRequestedResolution(runtime);
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)) {
            // Refreshed before Handle, which is given the metrics along with the event.
            impl->ReadMetrics();
        }
        // A close request does not end the loop: the remaining events are still delivered, and no
        // later event can turn the result back to true.
        if (impl->events.Handle(event, runtime, impl->metrics)) open = false;
    }
    // Some drivers resize without telling; the screen follows the drawable all the same.
    const int knownWidth = impl->metrics.drawableWidth;
    const int knownHeight = impl->metrics.drawableHeight;
    impl->ReadMetrics();
    if (impl->metrics.drawableWidth != knownWidth || impl->metrics.drawableHeight != knownHeight) {
        SdlEventTranslator::ApplyScreenSize(runtime, impl->metrics);
    }
    return open;
}

bool Window::ShowMessage(const std::string& title, const std::string& text) {
    return ShowSdlMessageBox(title, text, impl->window.get());
}

// Draws at the size last read by the event step. ReadPixels and SaveScreenshot use the same cached
// numbers, so reading metrics between drawing and reading back could make the sizes disagree.
void Window::Render() { impl->renderer->Render(impl->metrics.drawableWidth, impl->metrics.drawableHeight); }

bool Window::SaveScreenshot(const std::filesystem::path& file) const {
    return WritePng(file, impl->metrics.drawableWidth, impl->metrics.drawableHeight, ReadPixels());
}

std::vector<std::uint8_t> Window::ReadPixels() const {
    return impl->renderer->ReadPixels(impl->metrics.drawableWidth, impl->metrics.drawableHeight);
}

void Window::Present() {
    Runtime* runtime = Runtime::CurrentOrNull();
    // Without a current runtime the frame waits for one vertical sync.
    const int interval = runtime != nullptr ? runtime->application().vSyncCount : 1;
    if (interval != impl->appliedSwapInterval) {
        // Not every driver can change it (the offscreen one cannot); frame pacing still holds the rate.
        SDL_GL_SetSwapInterval(interval);
        // Recorded whether or not the driver accepted it, so a refusing driver is not asked again
        // every frame. The starting value of -2 makes the first Present apply a count of 0 or 1.
        impl->appliedSwapInterval = interval;
    }
    SDL_GL_SwapWindow(impl->window.get());
}

void Window::SetDebugShapesShown(std::function<bool()> shown) { impl->renderer->SetDebugShapesShown(std::move(shown)); }

int Window::drawableWidth() const noexcept { return impl->metrics.drawableWidth; }
int Window::drawableHeight() const noexcept { return impl->metrics.drawableHeight; }
const RenderStats& Window::renderStats() const noexcept { return impl->renderer->stats(); }

const std::vector<ShownText>& Window::shownTexts() const noexcept { return impl->renderer->shownTexts(); }
std::uint32_t Window::windowId() const noexcept { return impl->metrics.windowId; }
int Window::swapInterval() const noexcept { return impl->appliedSwapInterval; }

}  // namespace Engine
