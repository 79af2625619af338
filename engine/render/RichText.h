#pragma once

// Rich text as labels show it. <b>, <i>, <color=...> and <size=...> style the text up to their
// closing forms (</b>, </i>, </color>, </size>); tags nest. Every other tag (<u>, <s> ...) is hidden
// and changes nothing. A tag is "<", an optional "/", a letter or "#", then anything up to the next ">" with no
// "<" before it; what does not read as a tag is shown as text.
//   <color=#rgb>, #rgba, #rrggbb, #rrggbbaa, or a name (red, white, orange ...), quotes allowed;
//   <size=40> (canvas units, "px" allowed) or <size=150%> (of the enclosing size).
// A value that cannot be read keeps the enclosing style. Closing tags without an opening one do
// nothing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

struct TextRun {
    std::string text;              // UTF-8, without tags
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;    // none: the label's own colour
    float size = 0.0f;             // canvas units
};

// The runs of the text in order; consecutive text of one style is one run. Without richText the
// whole text is one plain run.
[[nodiscard]] std::vector<TextRun> ParseRichText(std::string_view text, float baseSize, bool richText);
// The same into runs (cleared first), so a renderer reusing its vector allocates nothing per frame.
void ParseRichText(std::string_view text, float baseSize, bool richText, std::vector<TextRun>& runs);
[[nodiscard]] std::optional<Color> ParseTextColor(std::string_view value);

}  // namespace Engine
