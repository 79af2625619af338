#include "engine/render/detail/TextLayout.h"

#include <algorithm>

#include <imgui_internal.h>

#include "engine/render/detail/FontSet.h"

namespace Engine::detail {
namespace {

constexpr unsigned int replacementCharacter = 0xFFFD;

}  // namespace

void TextLayouter::Measure(const TextLayoutInput& input, const FontSet& fonts) {
    characters.clear();
    for (std::size_t runIndex = 0; runIndex < input.runs->size(); ++runIndex) {
        const TextRun& run = (*input.runs)[runIndex];
        ImFont* font = fonts.Pick(input.fontFile, run.bold, run.size * input.pixelsPerUnit);
        const float scale = run.size / font->FontSize;
        const char* at = run.text.data();
        const char* end = at + run.text.size();
        while (at < end) {
            unsigned int code = 0;
            const int length = ImTextCharFromUtf8(&code, at, end);
            at += length > 0 ? length : 1;
            if (code == '\r') continue;
            const bool newline = code == '\n';
            const bool space = code == ' ' || code == '\t';
            if (space) code = ' ';
            if (code > 0xFFFF) code = replacementCharacter;
            const auto character = static_cast<ImWchar>(code);
            const float advance = newline ? 0.0f : font->GetCharAdvance(character) * scale;
            characters.push_back({font, run.size, advance, font->Ascent * scale, -font->Descent * scale, character,
                                  static_cast<int>(runIndex), space, newline});
        }
    }
}

TextLayouter::Line TextLayouter::MakeLine(std::size_t begin, std::size_t end, float emptySize) const {
    Line line{begin, end, 0.0f, 0.0f, 0.0f};
    float x = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        const Character& c = characters[i];
        x += c.advance;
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
    lines.push_back(MakeLine(begin, characters.size(), emptySize));
    return wordBroken;
}

TextLayoutResult TextLayouter::Layout(const TextLayoutInput& input, const FontSet& fonts,
                                      std::vector<PlacedGlyph>& glyphs) {
    glyphs.clear();
    TextLayoutResult result;
    if (input.runs == nullptr || input.runs->empty()) return result;
    Measure(input, fonts);
    if (characters.empty()) return result;
    const float emptySize = input.runs->front().size;
    result.wordBroken = BreakLines(input.size.x, emptySize);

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
    for (const Line& line : lines) {
        float x = (input.size.x - line.width) * alignX;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Character& c = characters[i];
            if (!c.space) {
                // Faces of different sizes share the line's baseline.
                glyphs.push_back({c.font, c.size, x, top + line.ascent - c.ascent, c.character, c.run});
            }
            x += c.advance;
        }
        top += line.ascent + line.descent;
    }
    return result;
}

}  // namespace Engine::detail
