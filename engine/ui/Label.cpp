/*
 * Recognises rich-text tags by their shape alone, strips them from a label's text and estimates
 * the label's size from what is left. The estimate works on the stripped text, so tags take up no
 * room in a layout.
 */
#include "engine/ui/Label.h"

#include <algorithm>

namespace Engine {
namespace {

bool IsAsciiLetter(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::size_t RichTextTagLength(std::string_view text, std::size_t at) {
    const std::size_t close = text.find('>', at + 1);
    if (close == std::string_view::npos) return 0;
    const std::size_t open = text.find('<', at + 1);
    // A second '<' before the '>' makes this one plain text: in "a < b <i>" the first yields 0 and
    // stays visible, while "<i>" is still found when the scan reaches it.
    if (open != std::string_view::npos && open < close) return 0;
    std::size_t first = at + 1;
    if (first < close && text[first] == '/') ++first;
    if (first >= close) return 0;
    if (!IsAsciiLetter(text[first]) && text[first] != '#') return 0;
    return close - at + 1;
}

std::string Label::GetParsedText() const {
    if (!richText) return text;
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (const std::size_t length = RichTextTagLength(text, i); length > 0) {
                i += length;
                continue;
            }
        }
        shown.push_back(text[i]);
        ++i;
    }
    return shown;
}

Vector2 Label::preferredSize() const {
    const std::string shown = GetParsedText();
    if (shown.empty()) return Vector2::zero;
    int lines = 1;
    int longest = 0;
    int current = 0;
    for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            ++lines;
            longest = std::max(longest, current);
            current = 0;
        } else if ((byte & 0xC0u) != 0x80u) {
            ++current;   // count code points, not continuation bytes
        }
    }
    // The last line has no newline to close it, so it is compared here. "Hi\nyou" at size 36 gives
    // 54 by 86.4.
    longest = std::max(longest, current);
    return {static_cast<float>(longest) * fontSize * 0.5f, static_cast<float>(lines) * fontSize * 1.2f};
}

}  // namespace Engine
