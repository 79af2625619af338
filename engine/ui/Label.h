#pragma once

// A rich-text label: text in a font, size and colour, aligned in its rectangle. With richText,
// tags such as <b>, <color=#ff0000> and their closing forms style the text and are not shown.
// With bestFit, a text that does not fit its rectangle at fontSize (a word broken over two lines,
// a line wider than it or lines below its bottom) is drawn at the largest whole size from fontSize
// down to bestFitMinSize at which it fits, sizes set by tags shrinking with it; when none fits it
// is drawn at bestFitMinSize. The renderer measures the text, so headless nothing changes.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/Handle.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

class Label final : public Graphic {
public:
    std::string text;
    Handle<Font> font;
    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool bestFit = false;
    float bestFitMinSize = 10.0f;

    [[nodiscard]] float alpha() const noexcept { return color.a; }
    void SetAlpha(float value) noexcept { color.a = value; }

    // The text as shown: without its tags when richText is on.
    [[nodiscard]] std::string GetParsedText() const;
    // An estimate from the font size (about half an em per character, 1.2 em per line).
    [[nodiscard]] Vector2 preferredSize() const override;
};

// The length of the rich-text tag at text[at] == '<', up to and including its '>', or 0 when what stands there is
// none: "<", an optional "/", a letter or "#", then anything up to the next ">" with no "<" before it. The label's
// parsed text and the renderer's runs both read tags with it, so they hide the same ones.
[[nodiscard]] std::size_t RichTextTagLength(std::string_view text, std::size_t at);

}  // namespace Engine
