/*
 * Does the geometry and pixel work behind UI pictures with plain arithmetic on the arguments,
 * keeping no state between calls. The border search compares whole rows and columns with the
 * middle ones. Radial fills all come down to one fan builder, which walks the outline of the unit
 * square between two rays. Tiling and halving write out their results directly, one tile or pixel
 * at a time.
 */
#include "engine/render/detail/PictureShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/math/Mathf.h"

namespace Engine::detail {
namespace {

// The largest difference per channel, out of 255, that still counts as equal: 128 matches 136 but
// not 137.
constexpr int channelTolerance = 8;

bool SamePixel(const std::uint8_t* a, const std::uint8_t* b) {
    for (int channel = 0; channel < 4; ++channel) {
        if (std::abs(static_cast<int>(a[channel]) - static_cast<int>(b[channel])) > channelTolerance) return false;
    }
    return true;
}

const std::uint8_t* Pixel(const std::uint8_t* rgba, int width, int x, int y) {
    return rgba + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
}

bool SameColumn(const std::uint8_t* rgba, int width, int height, int x, int reference) {
    for (int y = 0; y < height; ++y) {
        if (!SamePixel(Pixel(rgba, width, x, y), Pixel(rgba, width, reference, y))) return false;
    }
    return true;
}

bool SameRow(const std::uint8_t* rgba, int width, int y, int reference) {
    for (int x = 0; x < width; ++x) {
        if (!SamePixel(Pixel(rgba, width, x, y), Pixel(rgba, width, x, reference))) return false;
    }
    return true;
}

// Keeps two opposite borders within the size, each at most half of it.
void Fit(int& low, int& high, int size) {
    if (low + high <= size) return;
    low = size / 2;
    high = size - low;
}

// Where the ray from centre along angle (radians) leaves the unit square.
Vector2 Exit(Vector2 centre, float angle) {
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    // Ends up as the nearest crossing with a side the ray heads for. Near-zero components are
    // skipped to avoid huge quotients; sine and cosine are never both that small, so the starting
    // value is always replaced.
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1.0f - centre.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -centre.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1.0f - centre.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -centre.y / dy);
    // From a centre on an edge with the ray pointing outwards, the distance is 0 and the exit is
    // the centre itself.
    t = std::max(t, 0.0f);
    return {std::clamp(centre.x + dx * t, 0.0f, 1.0f), std::clamp(centre.y + dy * t, 0.0f, 1.0f)};
}

std::vector<Vector2> Square() { return {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}; }

// The part of the unit square within the sweep from start (radians) by sweep (signed, counter-
// clockwise positive), as a fan around centre.
std::vector<Vector2> Sector(Vector2 centre, float start, float sweep) {
    std::vector<Vector2> polygon{centre, Exit(centre, start)};
    struct Corner {
        float along;
        Vector2 point;
    };
    std::vector<Corner> corners;
    const float direction = sweep < 0.0f ? -1.0f : 1.0f;
    const float reach = std::fabs(sweep);
    for (const Vector2 corner : Square()) {
        const Vector2 offset = corner - centre;
        // A corner that coincides with the centre, as in Radial90, has no direction and is already
        // the fan's first point.
        if (offset.sqrMagnitude() < 1e-10f) continue;
        // The angle from the start, measured the way the sweep turns and wrapped to one turn, so
        // that sorting by it gives the order in which the sweep passes the corners.
        float along = (std::atan2(offset.y, offset.x) - start) * direction;
        along = std::fmod(along, 2.0f * Mathf::PI);
        if (along < 0.0f) along += 2.0f * Mathf::PI;
        // Corners right at either end are left out, because the exit points there already stand
        // for them.
        if (along > 1e-5f && along < reach - 1e-5f) corners.push_back({along, corner});
    }
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.along < b.along; });
    for (const Corner& corner : corners) polygon.push_back(corner.point);
    polygon.push_back(Exit(centre, start + sweep));
    return polygon;
}

}  // namespace

// Scans inwards from each edge until a line matches the middle one, so a uniform picture gets a
// border of 0. Null or empty input does too.
SliceBorder FindSliceBorder(const std::uint8_t* rgba, int width, int height) {
    SliceBorder border;
    if (rgba == nullptr || width <= 0 || height <= 0) return border;
    const int middleX = width / 2;
    const int middleY = height / 2;
    while (border.left < middleX && !SameColumn(rgba, width, height, border.left, middleX)) ++border.left;
    // The limits keep the middle column out of both borders: at width 10 the middle is column 5,
    // left reaches at most 5 and right at most 4.
    while (border.right < width - 1 - middleX && !SameColumn(rgba, width, height, width - 1 - border.right, middleX))
        ++border.right;
    while (border.top < middleY && !SameRow(rgba, width, border.top, middleY)) ++border.top;
    // Rows are stored top first, so the bottom border counts back from the last row.
    while (border.bottom < height - 1 - middleY && !SameRow(rgba, width, height - 1 - border.bottom, middleY))
        ++border.bottom;
    Fit(border.left, border.right, width);
    Fit(border.bottom, border.top, height);
    return border;
}

std::vector<Vector2> FillPolygon(Image::FillMethod method, int fillOrigin, bool clockwise, float amount) {
    // Written as a negation so that NaN also shows nothing.
    if (!(amount > 0.001f)) return {};
    const float fill = std::min(amount, 1.0f);
    const float spin = clockwise ? -1.0f : 1.0f;   // clockwise on screen turns the angle down
    const float quarter = Mathf::PI * 0.5f;
    switch (method) {
        case Image::FillMethod::Horizontal:
            if (fillOrigin == 1) return {{1.0f - fill, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f - fill, 1.0f}};
            return {{0.0f, 0.0f}, {fill, 0.0f}, {fill, 1.0f}, {0.0f, 1.0f}};
        case Image::FillMethod::Vertical:
            if (fillOrigin == 1) return {{0.0f, 1.0f - fill}, {1.0f, 1.0f - fill}, {1.0f, 1.0f}, {0.0f, 1.0f}};
            return {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, fill}, {0.0f, fill}};
        case Image::FillMethod::Radial90: {
            if (fill >= 1.0f) return Square();
            // Corners bottom-left, top-left, top-right, bottom-right, each sweeping across the square.
            const Vector2 centres[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
            // The diagonal from each corner into the square. Starting half a quarter turn before
            // it centres the sweep: from the bottom-left, counter-clockwise runs from 0 to 90
            // degrees and clockwise from 90 to 0.
            const float inward[4] = {quarter * 0.5f, -quarter * 0.5f, -quarter * 1.5f, quarter * 1.5f};
            // Wraps any origin into 0 to 3, negative ones included: -1 becomes 3.
            const int at = ((fillOrigin % 4) + 4) % 4;
            return Sector(centres[at], inward[at] - spin * quarter * 0.5f, spin * quarter * fill);
        }
        case Image::FillMethod::Radial180: {
            if (fill >= 1.0f) return Square();
            // Edges bottom, left, top, right, each sweeping over the half of the turn inside the square.
            const Vector2 centres[4] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
            // The direction from each edge straight into the square. The sweep starts a quarter
            // turn before it, along the edge: from the bottom, clockwise runs from 180 degrees
            // through 90 to 0.
            const float inward[4] = {quarter, 0.0f, -quarter, 2.0f * quarter};
            const int at = ((fillOrigin % 4) + 4) % 4;
            return Sector(centres[at], inward[at] - spin * quarter, spin * 2.0f * quarter * fill);
        }
        case Image::FillMethod::Radial360: {
            if (fill >= 1.0f) return Square();
            // Starting downwards, rightwards, upwards or leftwards from the centre.
            const float starts[4] = {-quarter, 0.0f, quarter, 2.0f * quarter};
            const int at = ((fillOrigin % 4) + 4) % 4;
            // Origin 0, clockwise, with an amount of 0.25 sweeps from down to left: centre, (0.5,
            // 0), the corner (0, 0), then (0, 0.5).
            return Sector({0.5f, 0.5f}, starts[at], spin * 4.0f * quarter * fill);
        }
    }
    return {};
}

void TileRect(const Rect& rect, Vector2 tileSize, std::vector<Tile>& tiles) {
    tiles.clear();
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f) || !(tileSize.x > 0.0f) || !(tileSize.y > 0.0f)) return;
    if (!std::isfinite(rect.width) || !std::isfinite(rect.height)) return;
    auto count = [](float length, float tile) {
        // Stays in double because a tiny tile could give a count too large for int; the conversion
        // waits until the limit holds.
        return std::ceil(static_cast<double>(length) / static_cast<double>(tile));
    };
    const double needed = count(rect.width, tileSize.x) * count(rect.height, tileSize.y);
    if (needed > static_cast<double>(maxTiles)) {
        // Growing both sides by the square root of the excess brings the count down to the limit
        // (the ceilings may leave it a little above; one more step of growth settles it).
        float grow = static_cast<float>(std::sqrt(needed / static_cast<double>(maxTiles)));
        // For a 1000 x 1000 rectangle and 10 x 10 tiles, 10000 are needed, so grow is 1.5625 and
        // 64 x 64 tiles fit exactly. A long thin rectangle may need more steps, since a side
        // already down to one tile cannot shrink further.
        while (count(rect.width, tileSize.x * grow) * count(rect.height, tileSize.y * grow) >
               static_cast<double>(maxTiles)) {
            grow *= 1.05f;
        }
        tileSize = tileSize * grow;
    }
    const int columns = static_cast<int>(count(rect.width, tileSize.x));
    const int rows = static_cast<int>(count(rect.height, tileSize.y));
    tiles.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        const float y0 = rect.y + static_cast<float>(row) * tileSize.y;
        const float y1 = std::min(y0 + tileSize.y, rect.yMax());
        for (int column = 0; column < columns; ++column) {
            const float x0 = rect.x + static_cast<float>(column) * tileSize.x;
            const float x1 = std::min(x0 + tileSize.x, rect.xMax());
            // The picture part is measured against the grown tile size: width 25 with tiles of 10
            // gives three columns, the last 5 wide and showing u from 0 to 0.5.
            tiles.push_back({{x0, y0}, {x1, y1}, {0.0f, 0.0f}, {(x1 - x0) / tileSize.x, (y1 - y0) / tileSize.y}});
        }
    }
}

// Needs a non-null picture of at least 1 x 1. A 1 x 1 picture gives 1 x 1 again, so a caller
// making a chain has to stop there itself.
PictureLevel HalvePicture(const std::uint8_t* rgba, int width, int height) {
    PictureLevel level;
    level.width = std::max(width / 2, 1);
    level.height = std::max(height / 2, 1);
    level.rgba.resize(static_cast<std::size_t>(level.width) * static_cast<std::size_t>(level.height) * 4);
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            unsigned weighted[3] = {0, 0, 0};
            unsigned plain[3] = {0, 0, 0};
            unsigned alpha = 0;
            unsigned count = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = x * 2 + dx;
                    const int sy = y * 2 + dy;
                    // Happens only where a side is 1 pixel long. With other odd sizes the last
                    // column or row is not read: width 5 halves to 2, covering columns 0 to 3.
                    if (sx >= width || sy >= height) continue;
                    const std::uint8_t* p = Pixel(rgba, width, sx, sy);
                    for (int c = 0; c < 3; ++c) {
                        weighted[c] += static_cast<unsigned>(p[c]) * p[3];
                        plain[c] += p[c];
                    }
                    alpha += p[3];
                    ++count;
                }
            }
            std::uint8_t* out =
                level.rgba.data() +
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(level.width) + static_cast<std::size_t>(x)) * 4;
            for (int c = 0; c < 3; ++c) {
                // One opaque red pixel among three clear black ones stays full red, with alpha 64.
                // When all are clear the plain mean avoids dividing by zero. Adding half the
                // divisor rounds to nearest.
                const unsigned value = alpha > 0 ? (weighted[c] + alpha / 2) / alpha : (plain[c] + count / 2) / count;
                out[c] = static_cast<std::uint8_t>(std::min(value, 255u));
            }
            out[3] = static_cast<std::uint8_t>((alpha + count / 2) / count);
        }
    }
    return level;
}

}  // namespace Engine::detail
