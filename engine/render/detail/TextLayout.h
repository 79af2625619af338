#pragma once

// Lays out a label's rich text in its rectangle: glyphs of the runs' faces and sizes, wrapped at
// spaces to the rectangle's width (a word longer than a line is broken) unless told not to, lines
// placed by the label's alignment, and where a text field's caret stands between the characters.
// A byte of no well-formed UTF-8 is a character of its own, as the text field counts them.
// Coordinates are the label's canvas units from the rectangle's top-left corner, y down. Not API:
// used by the UI draw builder.

#include <cstddef>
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
    bool wrap = true;               // false: lines end only at line breaks (a one-line field)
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

// A caret's place: its x, and the top and bottom of its line.
struct CaretPlace {
    float x = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    std::size_t line = 0;
};

// Keeps its working lists between labels, so laying out a frame's labels allocates nothing once
// they have grown.
class TextLayouter final {
public:
    // glyphs is cleared first; spaces are not placed.
    TextLayoutResult Layout(const TextLayoutInput& input, const FontSet& fonts, std::vector<PlacedGlyph>& glyphs);

    // The characters of runs as Layout counts them: every code point but carriage returns.
    [[nodiscard]] static std::size_t CountCharacters(const std::vector<TextRun>& runs);
    // After a Layout that placed characters: a caret in front of the character with that index
    // (the count and beyond: after the last one). A caret before the space a wrapped line ends
    // at, or before a line break, stands at the end of its line.
    [[nodiscard]] CaretPlace CaretBefore(std::size_t character) const;
    // A line's box: the left and right ends of its characters (trailing spaces included), its top
    // and its bottom.
    [[nodiscard]] float LineLeft(std::size_t line) const { return lines[line].left; }
    [[nodiscard]] float LineRight(std::size_t line) const { return lines[line].right; }
    [[nodiscard]] float LineTop(std::size_t line) const { return lines[line].top; }
    [[nodiscard]] float LineBottom(std::size_t line) const {
        return lines[line].top + lines[line].ascent + lines[line].descent;
    }
    // Moves what the last Layout placed sideways by dx: its glyphs, its lines and its caret places.
    void ShiftX(float dx, std::vector<PlacedGlyph>& glyphs);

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
        float x = 0.0f;          // where it is placed
        std::size_t line = 0;    // the line it stands on (or ends)
    };
    struct Line {
        std::size_t begin;   // characters [begin, end)
        std::size_t end;
        float width;         // without trailing spaces
        float ascent;
        float descent;
        float left = 0.0f;   // placed
        float right = 0.0f;
        float top = 0.0f;
    };

    void Measure(const TextLayoutInput& input, const FontSet& fonts);
    [[nodiscard]] Line MakeLine(std::size_t begin, std::size_t end, float emptySize) const;
    // Whether a word had to be broken.
    bool BreakLines(float maxWidth, float emptySize);

    std::vector<Character> characters;
    std::vector<Line> lines;
};

}  // namespace Engine::detail
