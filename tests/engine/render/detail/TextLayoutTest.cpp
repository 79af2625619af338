#include "engine/render/detail/TextLayout.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::detail::TextLayouter;

// The characters of a text as the caret of a text field counts them. Faults caught: a lead byte
// cut short that swallowed the letters after it (never drawn, and no caret place between them),
// and broken bytes counted otherwise than the field's caret steps over them.
TEST(TextLayouter, EveryByteOfNoValidUtf8IsOneCharacter) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t characters;
    };
    const Case cases[] = {
        {"letters", "ab", 2},
        {"a letter of two bytes", "\xC3\xA9", 1},
        {"a letter of four bytes", "\xF0\x9F\x8D\x8E", 1},
        {"stray continuation bytes", "a\x80\x80", 3},
        {"a lead byte cut short before a letter", "\xE2\x82z", 3},
        {"an overlong form", "\xC0\xAF", 2},
        {"carriage returns take no place", "a\r\nb", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Engine::TextRun> runs = {{c.text, false, false, std::nullopt, 40.0f}};
        EXPECT_EQ(TextLayouter::CountCharacters(runs), c.characters);
    }
}

}  // namespace
