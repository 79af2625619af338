#pragma once

// Lays out a label's rich text in its rectangle: glyphs of the runs' faces and sizes, wrapped at
// spaces to the rectangle's width (a word longer than a line is broken), lines placed by the
// label's alignment. Coordinates are the label's canvas units from the rectangle's top-left
// corner, y down. Not API: used by the UI draw builder.

#include <string>
#include <vector>

#include <imgui.h>

#include "engine/math/Vector2.h"
#include "engine/render/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace Engine::detail {

class FontSet;

struct PlacedGlyph {
    ImFont* font = nullptr;
    float size = 0.0f;     // canvas units
    float x = 0.0f;        // left of the glyph's cell
    float y = 0.0f;        // top of the line box the face's ascent is measured from
    ImWchar character = 0;
    int run = 0;           // index of its run
};

struct TextLayoutInput {
    const std::vector<TextRun>* runs = nullptr;
    std::string fontFile;           // empty: the default font
    Vector2 size;                   // the rectangle, canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    float pixelsPerUnit = 1.0f;     // screen pixels per canvas unit, to pick the baked face
};

// How the laid-out text sits in its rectangle.
struct TextLayoutResult {
    float width = 0.0f;        // the widest line, canvas units
    float height = 0.0f;       // all lines
    bool wordBroken = false;   // a word too long for a line was broken over two
    int lines = 0;

    // Whether the text fits the rectangle: no word broken, no line wider and no line below it.
    [[nodiscard]] bool FitsIn(Vector2 size) const noexcept {
        constexpr float slack = 0.5f;
        return !wordBroken && width <= size.x + slack && height <= size.y + slack;
    }
};

// Keeps its working lists between labels, so laying out a frame's labels allocates nothing once
// they have grown.
class TextLayouter final {
public:
    // glyphs is cleared first; spaces are not placed.
    TextLayoutResult Layout(const TextLayoutInput& input, const FontSet& fonts, std::vector<PlacedGlyph>& glyphs);

private:
    struct Character {
        ImFont* font;
        float size;
        float advance;
        float ascent;
        float descent;
        ImWchar character;
        int run;
        bool space;
        bool newline;
    };
    struct Line {
        std::size_t begin;   // characters [begin, end)
        std::size_t end;
        float width;         // without trailing spaces
        float ascent;
        float descent;
    };

    void Measure(const TextLayoutInput& input, const FontSet& fonts);
    [[nodiscard]] Line MakeLine(std::size_t begin, std::size_t end, float emptySize) const;
    // Whether a word had to be broken.
    bool BreakLines(float maxWidth, float emptySize);

    std::vector<Character> characters;
    std::vector<Line> lines;
};

}  // namespace Engine::detail
