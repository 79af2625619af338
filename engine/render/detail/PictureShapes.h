#pragma once

// Shapes of UI pictures, worked out without any drawing API so they can be checked headless:
//   - the slice border of a picture: how much of each edge differs from the picture's middle (a
//     rounded rectangle's corners), which a sliced image keeps unstretched;
//   - the part of the unit square a filled image shows, as a polygon that fans out from its first
//     point (star-shaped around it);
//   - the tiles of a tiled image: the picture repeated at a fixed size across a rectangle;
//   - the smaller mipmap levels of a picture, made here rather than by the GL driver (a software
//     driver compiles a shader for that the first time, which costs a noticeable part of a start).
// Not API: used by the UI draw builder.

#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"

namespace Engine::detail {

struct SliceBorder {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
};

// rgba: width x height pixels, 4 bytes each, the top row first.
[[nodiscard]] SliceBorder FindSliceBorder(const std::uint8_t* rgba, int width, int height);

// The shown part of the unit square (x right, y up) for a filled image; empty when nothing shows.
// Radial fills sweep from the origin side (or corner) clockwise or counter-clockwise as seen on
// screen; angles are measured in the unit square, so a quarter of Radial360 reaches the corner.
[[nodiscard]] std::vector<Vector2> FillPolygon(Image::FillMethod method, int fillOrigin, bool clockwise, float amount);

// One tile: its corners in the rectangle's space and the part of the picture it shows, in the
// picture's unit square (x right, y up).
struct Tile {
    Vector2 low;
    Vector2 high;
    Vector2 uvLow;
    Vector2 uvHigh;
};

inline constexpr int maxTiles = 4096;

// Tiles of tileSize across rect (into tiles, cleared first), row by row from its bottom-left
// corner; the last column and row are cut short, and show the matching part of the picture. Where
// more than maxTiles would be needed the tiles grow evenly until they fit, so a tiny tile size can
// never flood the frame. Nothing for an empty rectangle or a tile size that is not above 0.
void TileRect(const Rect& rect, Vector2 tileSize, std::vector<Tile>& tiles);

struct PictureLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;   // the top row first
};

// The next mipmap level of a width x height RGBA picture: half the size (rounded down, at least
// 1), each pixel the mean of the up to 2 x 2 pixels it covers, its colour weighted by their alpha
// so transparent surroundings do not darken the edges.
[[nodiscard]] PictureLevel HalvePicture(const std::uint8_t* rgba, int width, int height);

}  // namespace Engine::detail
