#pragma once

// Where the game camera shows one thing of the garden: the frame drawn as it is, then drawn once
// more with that thing's renderers switched off; the pixels that change are where it is seen.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/Vector3.h"
#include "tests/engine/render/RenderFixture.h"

namespace AppTests {

// A rectangle of screen pixels, origin at the bottom left, grown point by point.
struct ScreenBox {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;

    void Add(Engine::Vector3 screen) {
        left = std::min(left, screen.x);
        right = std::max(right, screen.x);
        bottom = std::min(bottom, screen.y);
        top = std::max(top, screen.y);
    }
};

// The frame as it is drawn now, without stepping the game; the file is kept in folder.
inline RenderTests::Picture DrawnNow(RenderTests::RenderFixture& render, const std::filesystem::path& folder) {
    render.window().Render();
    const std::filesystem::path file = folder / "now.png";
    EXPECT_TRUE(render.window().SaveScreenshot(file));
    render.window().Present();
    return RenderTests::ReadPng(file);
}

// The frame drawn now with those renderers switched off (the enabled ones), and switched on again
// afterwards.
inline RenderTests::Picture DrawnWithout(RenderTests::RenderFixture& render, const std::filesystem::path& folder,
                                         const std::vector<Engine::MeshRenderer*>& hidden) {
    std::vector<Engine::MeshRenderer*> switched;
    for (Engine::MeshRenderer* renderer : hidden) {
        if (!renderer->enabled()) continue;
        renderer->SetEnabled(false);
        switched.push_back(renderer);
    }
    RenderTests::Picture without = DrawnNow(render, folder);
    for (Engine::MeshRenderer* renderer : switched) renderer->SetEnabled(true);
    return without;
}

// The frame drawn now without the renderers of that object and its children.
inline RenderTests::Picture DrawnWithout(RenderTests::RenderFixture& render, const std::filesystem::path& folder,
                                         const Engine::GameObject& hidden) {
    return DrawnWithout(render, folder, hidden.GetComponentsInChildren<Engine::MeshRenderer>());
}

struct ChangedPixels {
    int changed = 0;   // pixels that differ between the two pictures
    int looked = 0;    // pixels of the box on the screen
};

// The pixels of the box (cut to the screen) that differ between the two pictures.
inline ChangedPixels ChangedIn(const RenderTests::Picture& with, const RenderTests::Picture& without,
                               const ScreenBox& box) {
    ChangedPixels count;
    for (float y = std::max(box.bottom, 0.0f); y < std::min(box.top, static_cast<float>(with.height)); y += 1.0f) {
        for (float x = std::max(box.left, 0.0f); x < std::min(box.right, static_cast<float>(with.width)); x += 1.0f) {
            const RenderTests::Rgb a = with.At({x, y});
            const RenderTests::Rgb b = without.At({x, y});
            ++count.looked;
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30) ++count.changed;
        }
    }
    return count;
}

}  // namespace AppTests
