#include "app/StopNotice.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// What was written to a stream made for the test.
std::string Written(std::FILE* stream) {
    std::rewind(stream);
    std::string text;
    for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) text.push_back(static_cast<char>(c));
    return text;
}

// Faults caught: the reason a game will not start shown on stderr alone, so a game started from a
// launcher said nothing; a box with other words than the line; a box tried where nobody watches.
// The line comes first, then the same reason in a box titled with the game's name, in a windowed
// run only.
TEST(StopNotice, AWindowedRunShowsTheSameReasonInADesktopMessageBox) {
    struct Shown {
        std::string title;
        std::string text;
    };
    struct Case {
        const char* name;
        bool windowed;
    };
    const Case cases[] = {{"windowed", true}, {"nobody watching", false}};
    const std::string reason = "another Pomvale is running on the data folder /home/p/Pomvale; close it first";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::FILE* err = std::tmpfile();
        ASSERT_NE(err, nullptr);
        std::vector<Shown> boxes;
        std::string writtenBeforeTheBox;
        Pomvale::DesktopMessageBox desktop;
        if (c.windowed) {
            desktop = [&](const std::string& title, const std::string& text) {
                writtenBeforeTheBox = Written(err);
                boxes.push_back({title, text});
            };
        }
        Pomvale::SayWhyItStops(err, reason, desktop);
        EXPECT_EQ(Written(err), "pomvale: " + reason + "\n");
        std::fclose(err);
        if (!c.windowed) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Pomvale");
        EXPECT_EQ(boxes[0].text, reason);
        EXPECT_EQ(writtenBeforeTheBox, "pomvale: " + reason + "\n") << "the line waits for the box to close";
    }
}

}  // namespace
