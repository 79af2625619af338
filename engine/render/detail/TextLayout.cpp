/*
 * Turns runs of text into placed glyphs in three passes: Measure makes one flat list of characters
 * with scaled metrics, BreakLines cuts it into index ranges, and Layout walks the ranges to give
 * each character its x and line. The character and line lists stay after Layout, and CaretBefore
 * and ShiftX work on them, so both speak of the latest layout. Character indexes agree between
 * CountCharacters and Measure because both walk the text through ForEachCode.
 */
#include "engine/render/detail/TextLayout.h"

#include <algorithm>

#include "engine/io/Utf16.h"
#include "engine/render/detail/FontSet.h"

namespace Engine::detail {
namespace {

constexpr unsigned int replacementCharacter = 0xFFFD;

// Calls each(code) for every code point of the text but carriage returns; a byte of no well-formed
// sequence is one code point, U+FFFD, and the bytes after it are read afresh.
template <class Each>
void ForEachCode(const std::string& text, Each&& each) {
    for (std::size_t at = 0; at < text.size();) {
        unsigned int code = static_cast<unsigned char>(text[at]);
        if (code < 0x80u) {
            ++at;
        } else {
            // A length of 0 marks a malformed byte and still moves on by 1, so the loop ends: the
            // bytes 61 FF 62 give a, U+FFFD and b.
            const Utf8CodePoint decoded = Utf16::DecodeUtf8At(text, at);
            code = decoded.length > 0 ? static_cast<unsigned int>(decoded.code) : replacementCharacter;
            at += decoded.length > 0 ? decoded.length : 1;
        }
        // CR LF thus counts as one character and one line break.
        if (code != '\r') each(code);
    }
}

}  // namespace

std::size_t TextLayouter::CountCharacters(const std::vector<TextRun>& runs) {
    std::size_t count = 0;
    for (const TextRun& run : runs) ForEachCode(run.text, [&count](unsigned int) { ++count; });
    return count;
}

CaretPlace TextLayouter::CaretBefore(std::size_t character) const {
    // Tested first because the characters may be left from an earlier text: Layout returns before
    // Measure when there are no runs.
    if (lines.empty()) return {};
    if (character >= characters.size()) {
        const Line& last = lines.back();
        return {last.right, last.top, last.top + last.ascent + last.descent, lines.size() - 1};
    }
    const Character& c = characters[character];
    const Line& line = lines[c.line];
    return {c.x, line.top, line.top + line.ascent + line.descent, c.line};
}

void TextLayouter::Measure(const TextLayoutInput& input, const FontSet& fonts) {
    characters.clear();
    for (std::size_t runIndex = 0; runIndex < input.runs->size(); ++runIndex) {
        const TextRun& run = (*input.runs)[runIndex];
        // The face is picked by its size on screen, then scaled back to canvas units: size 20 at
        // 1.5 pixels per unit asks for 30, and a face of 30 gets a scale of 2/3.
        ImFont* font = fonts.Pick(input.fontFile, run.bold, run.size * input.pixelsPerUnit);
        const float scale = run.size / font->FontSize;
        ForEachCode(run.text, [&](unsigned int code) {
            const bool newline = code == '\n';
            const bool space = code == ' ' || code == '\t';
            if (space) code = ' ';
            // A 16-bit ImWchar would cut a larger code to some other character: U+1F600 would
            // become U+F600.
            if (code > 0xFFFF) code = replacementCharacter;
            const auto character = static_cast<ImWchar>(code);
            const float advance = newline ? 0.0f : font->GetCharAdvance(character) * scale;
            characters.push_back({font, run.size, advance, font->Ascent * scale, -font->Descent * scale, character,
                                  static_cast<int>(runIndex), space, newline});
        });
    }
}

TextLayouter::Line TextLayouter::MakeLine(std::size_t begin, std::size_t end, float emptySize) const {
    Line line{begin, end, 0.0f, 0.0f, 0.0f};
    float x = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        const Character& c = characters[i];
        x += c.advance;
        // Trailing spaces leave the width alone, so they do not shift aligned text: advances of
        // 10, 10 and a space of 5 give 20, not 25.
        if (!c.space) line.width = x;
        line.ascent = std::max(line.ascent, c.ascent);
        line.descent = std::max(line.descent, c.descent);
    }
    if (line.ascent <= 0.0f && line.descent <= 0.0f) {
        // An empty line is as tall as the text's own size would make it.
        line.ascent = emptySize * 0.8f;
        line.descent = emptySize * 0.2f;
    }
    return line;
}

// With maxWidth 50 and advances of 10, "abc defg" overflows at e: the line ends before the space,
// d is carried over with x at 10, and e is tried again. A maxWidth of 0 leaves line breaks as the
// one place a line ends.
bool TextLayouter::BreakLines(float maxWidth, float emptySize) {
    lines.clear();
    bool wordBroken = false;
    std::size_t begin = 0;
    std::size_t lastSpace = std::string::npos;
    float x = 0.0f;
    for (std::size_t i = 0; i < characters.size();) {
        const Character& c = characters[i];
        if (c.newline) {
            lines.push_back(MakeLine(begin, i, emptySize));
            begin = i + 1;
            lastSpace = std::string::npos;
            x = 0.0f;
            ++i;
            continue;
        }
        // A space never causes a wrap, and 0.01 absorbs rounding. Testing i > begin gives a
        // wrapped line at least one character, however narrow the rectangle; without it the loop
        // would not advance.
        if (maxWidth > 0.0f && !c.space && x + c.advance > maxWidth + 0.01f && i > begin) {
            if (lastSpace != std::string::npos && lastSpace >= begin) {
                lines.push_back(MakeLine(begin, lastSpace, emptySize));
                begin = lastSpace + 1;
            } else {
                lines.push_back(MakeLine(begin, i, emptySize));
                begin = i;
                wordBroken = true;
            }
            lastSpace = std::string::npos;
            x = 0.0f;
            for (std::size_t k = begin; k < i; ++k) x += characters[k].advance;
            continue;
        }
        if (c.space) lastSpace = i;
        x += c.advance;
        ++i;
    }
    // Pushed even when empty, so text ending in a line break gets a last line for the caret to
    // stand on.
    lines.push_back(MakeLine(begin, characters.size(), emptySize));
    return wordBroken;
}

TextLayoutResult TextLayouter::Layout(const TextLayoutInput& input, const FontSet& fonts,
                                      std::vector<PlacedGlyph>& glyphs) {
    glyphs.clear();
    lines.clear();
    TextLayoutResult result;
    if (input.runs == nullptr || input.runs->empty()) return result;
    Measure(input, fonts);
    if (characters.empty()) return result;
    const float emptySize = input.runs->front().size;
    result.wordBroken = BreakLines(input.wrap ? input.size.x : 0.0f, emptySize);

    float height = 0.0f;
    for (const Line& line : lines) {
        height += line.ascent + line.descent;
        result.width = std::max(result.width, line.width);
    }
    result.height = height;
    result.lines = static_cast<int>(lines.size());
    const float alignX = AlignmentOnAxis(input.alignment, 0);
    const float alignY = AlignmentOnAxis(input.alignment, 1);
    float top = (input.size.y - height) * alignY;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        Line& line = lines[at];
        float x = (input.size.x - line.width) * alignX;
        line.left = x;
        line.top = top;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            Character& c = characters[i];
            c.x = x;
            c.line = at;
            if (!c.space) {
                // Faces of different sizes share the line's baseline.
                glyphs.push_back({c.font, c.size, x, top + line.ascent - c.ascent, c.character, c.run});
            }
            x += c.advance;
        }
        line.right = x;
        // The space a wrapped line ends at, or its line break, stands at the line's end.
        const std::size_t next = at + 1 < lines.size() ? lines[at + 1].begin : characters.size();
        // At most one character is left here: none after a broken word or on the last line.
        for (std::size_t i = line.end; i < next; ++i) {
            characters[i].x = x;
            characters[i].line = at;
        }
        top += line.ascent + line.descent;
    }
    return result;
}

// Pass the list the last Layout filled, or the glyphs and the caret places come apart.
void TextLayouter::ShiftX(float dx, std::vector<PlacedGlyph>& glyphs) {
    for (PlacedGlyph& glyph : glyphs) glyph.x += dx;
    for (Character& c : characters) c.x += dx;
    for (Line& line : lines) {
        line.left += dx;
        line.right += dx;
    }
}

}  // namespace Engine::detail
