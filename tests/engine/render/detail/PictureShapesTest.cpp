#include "engine/render/detail/PictureShapes.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::Image;
using Engine::Vector2;
using Engine::detail::FillPolygon;
using Engine::detail::FindSliceBorder;

// A white picture whose alpha is the coverage of a shape given by its signed distance (negative
// inside), anti-aliased like the generated sprites.
template <class Distance>
std::vector<std::uint8_t> Picture(int width, int height, Distance distance) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height) * 4, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * width + x) * 4;
            const float coverage =
                std::fmin(std::fmax(0.5f - distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f),
                          1.0f);
            rgba[at] = rgba[at + 1] = rgba[at + 2] = 255;
            rgba[at + 3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return rgba;
}

// Faults caught: corners of a rounded picture stretched by a sliced image; borders found in a
// picture that has none (it would then not stretch evenly).
TEST(PictureShapes, SliceBorderIsWhereThePictureDiffersFromItsMiddle) {
    // A rounded rectangle of corner radius 12: the corners reach 12 pixels in, the last one or two
    // of them fully covered already.
    const auto rounded = Picture(64, 40, [](float px, float py) {
        const float cx = std::fmin(std::fmax(px, 12.0f), 52.0f);
        const float cy = std::fmin(std::fmax(py, 12.0f), 28.0f);
        return std::hypot(px - cx, py - cy) - 12.0f;
    });
    auto border = FindSliceBorder(rounded.data(), 64, 40);
    for (const int side : {border.left, border.right, border.top, border.bottom}) {
        EXPECT_GE(side, 10);
        EXPECT_LE(side, 12);
    }

    // A frame 7 pixels wide around a transparent middle, wider than high.
    const auto frame = Picture(40, 30, [](float px, float py) {
        const bool inFrame = px < 7.0f || px > 33.0f || py < 7.0f || py > 23.0f;
        return inFrame ? -1.0f : 1.0f;
    });
    border = FindSliceBorder(frame.data(), 40, 30);
    EXPECT_EQ(border.left, 7);
    EXPECT_EQ(border.right, 7);
    EXPECT_EQ(border.top, 7);
    EXPECT_EQ(border.bottom, 7);

    const auto square = Picture(16, 16, [](float, float) { return -1.0f; });
    border = FindSliceBorder(square.data(), 16, 16);
    EXPECT_EQ(border.left + border.right + border.top + border.bottom, 0);

    // A circle differs from its middle almost everywhere; the borders meet but never overlap.
    const auto circle = Picture(32, 32, [](float px, float py) { return std::hypot(px - 16.0f, py - 16.0f) - 16.0f; });
    border = FindSliceBorder(circle.data(), 32, 32);
    EXPECT_LE(border.left + border.right, 32);
    EXPECT_LE(border.top + border.bottom, 32);
    EXPECT_GE(border.left, 12);
    EXPECT_GE(border.top, 12);

    border = FindSliceBorder(nullptr, 0, 0);
    EXPECT_EQ(border.left, 0);
}

// Winding number of the fan around point p: inside when non-zero.
bool Covers(const std::vector<Vector2>& polygon, Vector2 p) {
    if (polygon.size() < 3) return false;
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
        const Vector2 a = polygon[0], b = polygon[i], c = polygon[i + 1];
        const float d1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const float d2 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
        const float d3 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) return true;
    }
    return false;
}

// Faults caught: a fill that starts on the wrong side, turns the wrong way, or shows the wrong
// share of the picture.
TEST(PictureShapes, FilledImagesShowTheirShare) {
    using Method = Image::FillMethod;
    struct Case {
        const char* name;
        Method method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 shown;
        Vector2 hidden;
    };
    const Case cases[] = {
        {"horizontal from the left", Method::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
        {"horizontal from the right", Method::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
        {"vertical from the bottom", Method::Vertical, 0, true, 0.5f, {0.5f, 0.4f}, {0.5f, 0.6f}},
        {"vertical from the top", Method::Vertical, 1, true, 0.5f, {0.5f, 0.6f}, {0.5f, 0.4f}},
        {"radial 360 from the bottom, clockwise", Method::Radial360, 0, true, 0.25f, {0.2f, 0.2f}, {0.8f, 0.2f}},
        {"radial 360 from the bottom, counter-clockwise",
         Method::Radial360,
         0,
         false,
         0.25f,
         {0.8f, 0.2f},
         {0.2f, 0.2f}},
        {"radial 360 from the top, three quarters", Method::Radial360, 2, true, 0.75f, {0.2f, 0.2f}, {0.2f, 0.8f}},
        {"radial 180 from the bottom, clockwise", Method::Radial180, 0, true, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
        {"radial 90 from the bottom-left, clockwise", Method::Radial90, 0, true, 0.5f, {0.2f, 0.7f}, {0.7f, 0.2f}},
        {"radial 90 from the bottom-left, counter-clockwise",
         Method::Radial90,
         0,
         false,
         0.5f,
         {0.7f, 0.2f},
         {0.2f, 0.7f}},
        {"full radial is the whole picture", Method::Radial360, 3, false, 1.0f, {0.01f, 0.01f}, {-1.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto polygon = FillPolygon(c.method, c.origin, c.clockwise, c.amount);
        EXPECT_TRUE(Covers(polygon, c.shown));
        EXPECT_FALSE(Covers(polygon, c.hidden));
    }
    EXPECT_TRUE(FillPolygon(Method::Radial360, 0, true, 0.0f).empty());
    EXPECT_TRUE(FillPolygon(Method::Horizontal, 0, true, std::nanf("")).empty());
}

}  // namespace

namespace {

using Engine::Rect;
using Engine::detail::Tile;

// Faults caught: tiles stretched instead of cut at the far edges, tiles that leave gaps or
// overlap, tiling that starts from the wrong corner, a tiny tile size flooding the frame with
// quads, bad sizes drawing anything.
TEST(PictureShapes, TilesRepeatThePictureFromTheBottomLeftAndCutTheLastOnes) {
    struct Case {
        const char* name;
        Rect rect;
        Vector2 tile;
        int expectedCount;
        Tile last;   // the top-right tile
    };
    const Case cases[] = {
        {"exact fit", {10, 20, 40, 20}, {20, 10}, 4, {{30, 30}, {50, 40}, {0, 0}, {1, 1}}},
        {"cut right and top", {0, 0, 50, 25}, {20, 10}, 9, {{40, 20}, {50, 25}, {0, 0}, {0.5f, 0.5f}}},
        {"one tile larger than the rectangle", {0, 0, 5, 8}, {10, 10}, 1, {{0, 0}, {5, 8}, {0, 0}, {0.5f, 0.8f}}},
    };
    std::vector<Tile> tiles;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::detail::TileRect(c.rect, c.tile, tiles);
        ASSERT_EQ(static_cast<int>(tiles.size()), c.expectedCount);
        EXPECT_EQ(tiles.front().low, Vector2(c.rect.x, c.rect.y));
        EXPECT_EQ(tiles.back().low, c.last.low);
        EXPECT_EQ(tiles.back().high, c.last.high);
        EXPECT_EQ(tiles.back().uvHigh, c.last.uvHigh);
        float area = 0.0f;
        for (const Tile& tile : tiles) area += (tile.high.x - tile.low.x) * (tile.high.y - tile.low.y);
        EXPECT_NEAR(area, c.rect.width * c.rect.height, 1e-3f);
    }
}

TEST(PictureShapes, TilingTooFineOrBadDrawsBoundedOrNothing) {
    std::vector<Tile> tiles;
    Engine::detail::TileRect({0, 0, 1000, 1000}, {0.01f, 0.01f}, tiles);
    EXPECT_LE(tiles.size(), static_cast<std::size_t>(Engine::detail::maxTiles));
    EXPECT_GT(tiles.size(), static_cast<std::size_t>(Engine::detail::maxTiles) / 2);
    double area = 0.0;
    for (const Tile& tile : tiles)
        area += static_cast<double>(tile.high.x - tile.low.x) * static_cast<double>(tile.high.y - tile.low.y);
    EXPECT_NEAR(area, 1.0e6, 10.0);   // float corners round a little

    const float nan = std::nanf("");
    const struct {
        Rect rect;
        Vector2 tile;
    } empty[] = {{{0, 0, 0, 10}, {1, 1}},       {{0, 0, 10, -5}, {1, 1}},   {{0, 0, 10, 10}, {0, 1}},
                 {{0, 0, 10, 10}, {1, -1}},     {{0, 0, 10, 10}, {nan, 1}}, {{0, 0, nan, 10}, {1, 1}},
                 {{0, 0, INFINITY, 10}, {1, 1}}};
    for (const auto& c : empty) {
        Engine::detail::TileRect(c.rect, c.tile, tiles);
        EXPECT_TRUE(tiles.empty());
    }
}

}  // namespace

namespace {

using Engine::detail::HalvePicture;

// Faults caught: levels of the wrong size (GL refuses the texture), colours averaged with the
// black of transparent pixels (dark fringes round minified sprites), pixels read out of bounds at
// odd sizes.
TEST(PictureShapes, MipmapLevelsHalveThePictureByAlphaWeightedMeans) {
    struct Case {
        const char* name;
        int width;
        int height;
        std::vector<std::uint8_t> rgba;
        int expectedWidth;
        int expectedHeight;
        std::vector<std::uint8_t> expectedFirst;   // the first pixel of the result
    };
    const std::vector<std::uint8_t> red{255, 0, 0, 255};
    auto repeat = [](const std::vector<std::uint8_t>& pixel, int count) {
        std::vector<std::uint8_t> all;
        for (int i = 0; i < count; ++i) all.insert(all.end(), pixel.begin(), pixel.end());
        return all;
    };
    const Case cases[] = {
        {"opaque", 4, 2, repeat(red, 8), 2, 1, red},
        {"one opaque white among transparent black",
         2,
         2,
         {255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         1,
         1,
         {255, 255, 255, 64}},
        {"all transparent keeps the mean colour", 2, 1, {200, 100, 0, 0, 100, 100, 0, 0}, 1, 1, {150, 100, 0, 0}},
        {"odd sizes round down", 3, 3, repeat(red, 9), 1, 1, red},
        {"a column stays one wide", 1, 4, repeat(red, 4), 1, 2, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::detail::PictureLevel level = HalvePicture(c.rgba.data(), c.width, c.height);
        EXPECT_EQ(level.width, c.expectedWidth);
        EXPECT_EQ(level.height, c.expectedHeight);
        ASSERT_EQ(level.rgba.size(), static_cast<std::size_t>(c.expectedWidth * c.expectedHeight) * 4);
        EXPECT_EQ(std::vector<std::uint8_t>(level.rgba.begin(), level.rgba.begin() + 4), c.expectedFirst);
    }
}

}  // namespace
