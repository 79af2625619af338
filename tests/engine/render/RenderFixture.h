#pragma once

// Renderer tests on the real window path: an engine fixture with the UI and render types, an
// offscreen SDL window (540 x 960) with the GL renderer attached to it, frames run the way the
// game loop runs them, and screenshots written as PNG files and read back for their pixels.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Window.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "RenderTestTypes.h"

namespace RenderTests {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// A screenshot read back from its PNG file; rows top first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    [[nodiscard]] Rgb AtRow(int x, int row) const {
        const std::size_t at =
            (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {rgb[at], rgb[at + 1], rgb[at + 2]};
    }
    // At a screen point in pixels with the origin at the bottom left, as the engine counts.
    [[nodiscard]] Rgb At(Engine::Vector2 screen) const {
        return AtRow(static_cast<int>(std::floor(screen.x)), height - 1 - static_cast<int>(std::floor(screen.y)));
    }
};

[[nodiscard]] Picture ReadPng(const std::filesystem::path& file);
// Writes RGBA pixels (top row first) as a PNG; a failure is a test failure.
void WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

// Whether two colours are within tolerance on every channel.
[[nodiscard]] inline bool Near(Rgb pixel, Engine::Color expected, int tolerance = 3) {
    auto channel = [](float value) {
        return static_cast<int>(std::lround(std::fmin(std::fmax(value, 0.0f), 1.0f) * 255.0f));
    };
    return std::abs(pixel.r - channel(expected.r)) <= tolerance &&
           std::abs(pixel.g - channel(expected.g)) <= tolerance && std::abs(pixel.b - channel(expected.b)) <= tolerance;
}

inline std::string Show(Rgb pixel) {
    return "(" + std::to_string(pixel.r) + ", " + std::to_string(pixel.g) + ", " + std::to_string(pixel.b) + ")";
}

// Where two pictures differ inside a screen box (pixels, origin bottom left): the box around every
// pixel that changed by more than a trace; empty when none did.
[[nodiscard]] Engine::Rect ChangedBox(const Picture& before, const Picture& after, const Engine::Rect& within);

// An enabled camera tagged "MainCamera" at position, looking along +z.
Engine::Camera& AddMainCamera(Engine::Vector3 position, Engine::Color background = Engine::Color::black);

class RenderFixture {
public:
    // Empty assets: a fresh temporary folder (see engine().assetsDir()).
    explicit RenderFixture(std::filesystem::path assets = {});
    // With the engine fixture's options as given (a program's own type list, its assets).
    explicit RenderFixture(TestSupport::EngineFixtureOptions engineOptions);
    ~RenderFixture();

    [[nodiscard]] TestSupport::EngineFixture& engine() noexcept { return *fixture; }
    [[nodiscard]] Engine::Window& window() noexcept { return *openWindow; }
    [[nodiscard]] int width() const noexcept { return openWindow->drawableWidth(); }
    [[nodiscard]] int height() const noexcept { return openWindow->drawableHeight(); }
    // Writes a picture two pixels wide into the assets, red on the left and blue on the right.
    void WriteHalvesPicture(const std::string& file);

    // Sends an event to the window, as the desktop would.
    void Send(SDL_Event event);
    void SendMouseButton(bool down, float x, float y);   // screen pixels, origin bottom left
    // A click: the button goes down for one frame, then up for one frame.
    void Tap(Engine::Vector2 at);
    void SendKey(SDL_Keycode key, bool down, bool repeat = false);

    // One frame as the game loop runs it: events, the engine frame, drawing, presenting.
    void Frame(float delta = 1.0f / 60.0f);
    // Runs frames and returns the last one as its screenshot file reads. With RENDER_TESTS_SHOTS
    // set, the picture is kept there under the test's name, followed by keptAs when one is given
    // (a test that keeps a set of pictures names each).
    [[nodiscard]] Picture Shot(int frames = 2, const std::string& keptAs = {});

private:
    std::unique_ptr<TestSupport::EngineFixture> fixture;
    std::unique_ptr<Engine::Window> openWindow;
    TestSupport::TempDir shots;
};

}  // namespace RenderTests
