/*
 * Tests how marked-up text is split into styled runs and how colour values are read. Run lists are
 * turned into one string each, so a table row can state text, styles, colour and size together.
 * Another test holds the parser against the label's own idea of its visible text, so the two
 * cannot drift apart.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

#include "engine/ui/Label.h"

namespace {

using Engine::Color;
using Engine::ParseRichText;
using Engine::TextRun;

// Each run becomes its text, then the styles that are on, its colour if it has one, and its size:
// bold text at size 10 reads [bold|b|10]. No runs give an empty string.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string text;
    for (const TextRun& run : runs) {
        text += "[" + run.text + (run.bold ? "|b" : "") + (run.italic ? "|i" : "");
        if (run.color) {
            char color[48];
            std::snprintf(color, sizeof color, "|%.2f,%.2f,%.2f,%.2f", run.color->r, run.color->g, run.color->b,
                          run.color->a);
            text += color;
        }
        char size[16];
        // %g drops trailing zeros, so a size of 5.0 reads as 5.
        std::snprintf(size, sizeof size, "|%g]", run.size);
        text += size;
    }
    return text;
}

// Faults caught: styles leaking past their closing tag, tags shown as text, text lost around tags,
// and text that only looks like a tag hidden.
TEST(RichText, TagsStyleTheirTextAndVanish) {
    struct Case {
        const char* text;
        bool richText;
        const char* expected;
    };
    // Sizes in percent refer to the base size of 10, so 50% gives 5. A closing tag also ends the
    // styles opened inside it: after the crossed </b>, the red is gone too. A known tag with a bad
    // value is hidden but changes nothing, while a lone < stays as text and does not split the
    // run.
    const Case cases[] = {
        {"plain", true, "[plain|10]"},
        {"a <b>bold</b> word", true, "[a |10][bold|b|10][ word|10]"},
        {"<color=#ff0000>red</color>!", true, "[red|1.00,0.00,0.00,1.00|10][!|10]"},
        {"<color=\"green\">g</color>", true, "[g|0.00,0.50,0.00,1.00|10]"},
        {"<color=#0f08>x</color>", true, "[x|0.00,1.00,0.00,0.53|10]"},
        {"<size=20>big</size><size=50%>small</size>", true, "[big|20][small|5]"},
        {"<b><color=red>both</b>after", true, "[both|b|1.00,0.00,0.00,1.00|10][after|10]"},
        {"<i>slanted</i> upright", true, "[slanted|i|10][ upright|10]"},
        {"<b>bold <i>both</i></b><I>italic</I>", true, "[bold |b|10][both|b|i|10][italic|i|10]"},
        {"<i><b>x</i>y", true, "[x|b|i|10][y|10]"},
        {"<u>hidden tag</u>", true, "[hidden tag|10]"},
        {"</b>stray close", true, "[stray close|10]"},
        {"<color=nonsense>kept</color>", true, "[kept|10]"},
        {"<size=-3>kept</size>", true, "[kept|10]"},
        {"1 < 2 and 3 > 2", true, "[1 < 2 and 3 > 2|10]"},
        {"<<b>x", true, "[<|10][x|b|10]"},
        {"<b>not rich</b>", false, "[<b>not rich</b>|10]"},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Describe(ParseRichText(c.text, 10.0f, c.richText)), c.expected);
    }
}

// The renderer shows exactly the text the label says it shows (the layout estimates use it).
TEST(RichText, ShowsWhatTheLabelParses) {
    // No expected text is listed: the label's answer is the reference, also for odd input such as
    // an unfinished tag or an empty one.
    const char* texts[] = {"a <b>b</b> <color=#fff>c</color>", "<x>y</x>", "1 < 2 > 0", "<#abc>z", "<b", "</>", "a<>b"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Engine::Label label;
        label.text = text;
        std::string shown;
        for (const TextRun& run : ParseRichText(text, 10.0f, true)) shown += run.text;
        EXPECT_EQ(shown, label.GetParsedText());
    }
}

TEST(RichText, ColorValues) {
    struct Case {
        const char* value;
        bool valid;
        Color color;
    };
    // Short forms double each digit: #ff80 means ff, ff, 88, 00, so blue is 136/255 and alpha 0.
    // Without alpha digits a colour is opaque. Five digits, letters beyond f, an empty value and
    // unknown names are refused.
    const Case cases[] = {
        {"#FF8000", true, {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"#ff800080", true, {1.0f, 128.0f / 255.0f, 0.0f, 128.0f / 255.0f}},
        {"#fff", true, {1.0f, 1.0f, 1.0f, 1.0f}},
        {"White", true, {1.0f, 1.0f, 1.0f, 1.0f}},
        {"orange", true, {1.0f, 0.647f, 0.0f, 1.0f}},
        {"#ff80", true, {1.0f, 1.0f, 136.0f / 255.0f, 0.0f}},
        {"#12345", false, {}},
        {"#gg0000", false, {}},
        {"", false, {}},
        {"notacolour", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto color = Engine::ParseTextColor(c.value);
        // Fatal, so a mismatch ends the test at that row. Refused values have no colour to compare
        // and skip the checks below.
        ASSERT_EQ(color.has_value(), c.valid);
        if (color) {
            // The tolerance covers rounded table values: orange has 0.647 for 165/255.
            EXPECT_NEAR(color->r, c.color.r, 1e-3f);
            EXPECT_NEAR(color->g, c.color.g, 1e-3f);
            EXPECT_NEAR(color->b, c.color.b, 1e-3f);
            EXPECT_NEAR(color->a, c.color.a, 1e-3f);
        }
    }
}

}  // namespace
