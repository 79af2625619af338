/*
 * Runs the engine and an offscreen window as a pair, so that a test can send input, step frames
 * and look at the resulting pixels. Input goes onto SDL's event queue and waits there until the
 * next frame pumps it, so what a test sends takes effect in the frame that follows. A frame then
 * steps the engine, draws and presents; a screenshot is taken between drawing and presenting,
 * saved as a PNG and read back. The free functions move pixels to and from PNG files and compare
 * two such pictures.
 */
#include "RenderFixture.h"

#include <algorithm>
#include <cstdlib>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"

namespace RenderTests {

// Asks for three channels whatever the file holds, so an alpha channel is dropped and the pixels
// are packed as RGB. A file that cannot be read marks the test as failed without stopping it, and
// the returned picture has no pixel data.
Picture ReadPng(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
    if (pixels == nullptr) {
        ADD_FAILURE() << "cannot read " << file << ": " << stbi_failure_reason();
        return picture;
    }
    picture.rgb.assign(pixels, pixels + static_cast<std::size_t>(picture.width * picture.height) * 3);
    stbi_image_free(pixels);
    return picture;
}

// The box is clipped to both pictures, so they may differ in size. Its upper edges are exclusive.
Engine::Rect ChangedBox(const Picture& before, const Picture& after, const Engine::Rect& within) {
    const int x0 = std::max(static_cast<int>(within.xMin()), 0);
    const int y0 = std::max(static_cast<int>(within.yMin()), 0);
    const int x1 = std::min({static_cast<int>(within.xMax()), before.width, after.width});
    const int y1 = std::min({static_cast<int>(within.yMax()), before.height, after.height});
    // Starts inside out, so the first changed pixel sets all four sides and a right side still at
    // -1 means that nothing changed.
    int left = x1, right = -1, bottom = y1, top = -1;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Engine::Vector2 at{static_cast<float>(x), static_cast<float>(y)};
            const Rgb a = before.At(at);
            const Rgb b = after.At(at);
            // The channel differences are added up: 20 + 20 + 19 = 59 is passed over, 20 + 20 + 20
            // = 60 counts as a change.
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 60) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    }
    if (right < 0) return {};
    // Both ends are changed pixels, hence the + 1: columns 10 to 12 make a width of 3.
    return {static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right - left + 1),
            static_cast<float>(top - bottom + 1)};
}

Engine::Camera& AddMainCamera(Engine::Vector3 position, Engine::Color background) {
    Engine::GameObject& object = Engine::GameObject::Create("Camera");
    object.SetTag("MainCamera");
    object.transform().SetPosition(position);
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.backgroundColor = background;
    return camera;
}

void WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::filesystem::create_directories(file.parent_path());
    // A fatal assertion returns from this function only; the caller carries on. Checking the size
    // first keeps the encoder from reading past the end of the vector: 2 x 1 pixels need 8 bytes.
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(width * height) * 4);
    ASSERT_NE(stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4), 0) << file;
}

namespace {

TestSupport::EngineFixtureOptions OptionsWithAssets(std::filesystem::path assets) {
    // Starts from the render options, so choosing a folder keeps the render types registered.
    TestSupport::EngineFixtureOptions options = RenderFixtureOptions();
    options.assetsDir = std::move(assets);
    return options;
}

}  // namespace

RenderFixture::RenderFixture(std::filesystem::path assets) : RenderFixture(OptionsWithAssets(std::move(assets))) {}

// The engine is created first because attaching the window needs its runtime. If the window fails
// to open, the exception leaves the constructor and the engine is released with the members.
RenderFixture::RenderFixture(TestSupport::EngineFixtureOptions engineOptions)
    : fixture(std::make_unique<TestSupport::EngineFixture>(std::move(engineOptions))) {
    Engine::WindowOptions options;
    options.offscreen = true;
    options.resizable = false;
    openWindow = Engine::Window::Open(options);
    if (!openWindow) throw std::runtime_error("the offscreen window cannot open");
    openWindow->Attach(fixture->runtime());
}

// Left to themselves, members are destroyed in reverse order of declaration, which would take the
// window before the engine.
RenderFixture::~RenderFixture() {
    // The engine goes first: its objects never need the window, the window outlives nothing of it.
    fixture.reset();
    openWindow.reset();
}

void RenderFixture::WriteHalvesPicture(const std::string& file) {
    WritePng(fixture->assetsDir() / file, 2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
}

// SDL copies the event into its queue, so a local one may be passed. Nothing reacts until a frame
// pumps the queue.
void RenderFixture::Send(SDL_Event event) { SDL_PushEvent(&event); }

void RenderFixture::SendMouseButton(bool down, float x, float y) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = openWindow->windowId();
    motion.motion.x = static_cast<int>(x);
    // SDL counts rows from the top: in a window 960 high, y = 100 becomes 860. The button event
    // reuses the converted point.
    motion.motion.y = height() - static_cast<int>(y);
    Send(motion);
    SDL_Event button{};
    button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button.button.windowID = openWindow->windowId();
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    button.button.x = motion.motion.x;
    button.button.y = motion.motion.y;
    Send(button);
}

// The frame between the two events lets the engine see the press and the release in separate
// frames.
void RenderFixture::Tap(Engine::Vector2 at) {
    SendMouseButton(true, at.x, at.y);
    Frame();
    SendMouseButton(false, at.x, at.y);
    Frame();
}

// Only the key code is filled in; the scancode and the modifiers stay zero.
void RenderFixture::SendKey(SDL_Keycode key, bool down, bool repeat) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = openWindow->windowId();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    Send(event);
}

void RenderFixture::Frame(float delta) {
    (void)openWindow->PumpEvents(fixture->runtime());
    fixture->StepFrame(delta);
    openWindow->Render();
    openWindow->Present();
}

Picture RenderFixture::Shot(int frames, const std::string& keptAs) {
    // The last frame is written out below instead of calling Frame, to fit the screenshot in. With
    // frames at 2 this loop runs once; at 1 or less it is skipped and one frame is still drawn.
    for (int i = 1; i < frames; ++i) Frame();
    (void)openWindow->PumpEvents(fixture->runtime());
    fixture->StepFrame();
    openWindow->Render();
    const std::filesystem::path file = shots / "shot.png";
    // Must come before Present, since the back buffer's contents are undefined after a swap.
    EXPECT_TRUE(openWindow->SaveScreenshot(file));
    openWindow->Present();
    // RENDER_TESTS_SHOTS=folder keeps each test's last screenshot there, to look at.
    if (const char* keep = std::getenv("RENDER_TESTS_SHOTS"); keep != nullptr && *keep != '\0') {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "shot";
        if (!keptAs.empty()) name += "." + keptAs;
        // Parameterised tests have slashes in their names, which would otherwise be taken as
        // folders.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        // Keeping a copy is optional, so errors here are dropped and do not fail the test.
        std::error_code ignored;
        std::filesystem::create_directories(keep, ignored);
        std::filesystem::copy_file(file, std::filesystem::path(keep) / (name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
    return ReadPng(file);
}

}  // namespace RenderTests
