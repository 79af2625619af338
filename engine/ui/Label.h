#pragma once

// A rich-text label: text in a font, size and colour, aligned in its rectangle. With richText,
// tags such as <b>, <color=#ff0000> and their closing forms style the text and are not shown.

#include <string>

#include "engine/core/Handle.h"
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

    [[nodiscard]] float alpha() const noexcept { return color.a; }
    void SetAlpha(float value) noexcept { color.a = value; }

    // The text as shown: without its tags when richText is on.
    [[nodiscard]] std::string GetParsedText() const;
    // An estimate from the font size (about half an em per character, 1.2 em per line).
    [[nodiscard]] Vector2 preferredSize() const override;
};

}  // namespace Engine
