/*
 * Checks the import of a CSV table of apps to cross-promote. The header must match exactly; after
 * it, each non-blank line is split into cells and becomes an app entry and a show flag, appended
 * to lists the caller owns. A table is taken whole or not at all, so one bad line logs an error
 * and adds nothing. The fixture writes two sprite assets before each test for the icon column to
 * find.
 */
#include "services/modules/CrossMarketingFileProcessor.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "support/LogCapture.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using HalvernTools::CrossMarketingAppData;
using HalvernTools::CrossMarketingFileProcessor;
using HalvernTools::CrossMarketingShowFlag;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Spelled out instead of taken from columnsLine, so that a renamed or moved column fails a test.
// The import tests build their tables on it.
const std::string header = "Index,AppName,Apple ID,Google ID,Icon Name,Show IOS,Show Android";

class CrossMarketingImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The icon cells hold only part of these names: Apple finds AppleOrchard and Farm finds
        // BerryFarm. Another asset containing either word could change which icon is found.
        fixture.engine.WriteAsset("Resources/Icons/AppleOrchard.json", R"({"size": {"x": 64, "y": 64}})");
        fixture.engine.WriteAsset("Resources/Icons/BerryFarm.json", R"({"size": {"x": 64, "y": 64}})");
    }
    // Appends to the fixture's lists, which keep their contents between calls, so a test that
    // imports in a loop must clear them.
    bool Import(const std::string& text) { return CrossMarketingFileProcessor::ImportCSV(text, apps, flags); }

    ServicesTests::DeviceFixture fixture;
    std::vector<CrossMarketingAppData> apps;
    std::vector<CrossMarketingShowFlag> flags;
};

TEST(CrossMarketingFileProcessor, TheColumnsLineJoinsTheColumnNames) {
    EXPECT_EQ(CrossMarketingFileProcessor::columnsLine(), header);
    EXPECT_STREQ(CrossMarketingFileProcessor::noId, "???????");
}

TEST(CrossMarketingFileProcessor, SplitsAtCommasAndKeepsQuotedCommasInTheirCell) {
    struct Case {
        const char* line;
        std::vector<std::string> cells;
    };
    // Quote marks stay in the cell. A cell that opens with one runs to a quote directly before a
    // comma or the line end, so the inner quote before b does not close it; with no such quote,
    // the rest of the line is one cell. An empty line gives one empty cell, a single comma two.
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {R"(a,"b,c",d)", {"a", R"("b,c")", "d"}},
        {R"(a,"b,c,d",e)", {"a", R"("b,c,d")", "e"}},
        {R"("a,b)", {R"("a,b)"}},
        {R"("",x)", {R"("")", "x"}},
        {R"("a,"b,c")", {R"("a,"b,c")"}},
        {"", {""}},
        {",", {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(CrossMarketingFileProcessor::SplitCSVLine(c.line), c.cells);
    }
}

TEST_F(CrossMarketingImportTest, AHeaderEndingInACarriageReturnIsRejected) {
    TestSupport::LogCapture log;
    // The header differs from a valid one only by its carriage return. Data lines do tolerate one,
    // as the import of three apps below shows.
    EXPECT_FALSE(Import(header + "\r\n1,Orchard,111,com.orchard,Apple,true,true\r\n"));
    EXPECT_TRUE(apps.empty());
    EXPECT_TRUE(flags.empty());
    EXPECT_FALSE(Import(""));
    EXPECT_FALSE(Import("Index,AppName"));
    // One error for each of the three rejected texts.
    EXPECT_EQ(log.Errors().size(), 3u);
}

TEST_F(CrossMarketingImportTest, AHeaderOnlyTableImportsNothing) {
    EXPECT_TRUE(Import(header));
    // Blank lines are skipped, neither imported nor reported as having too few cells.
    EXPECT_TRUE(Import(header + "\n\n"));
    EXPECT_TRUE(apps.empty());
    EXPECT_TRUE(flags.empty());
}

TEST_F(CrossMarketingImportTest, EveryLineBecomesAnAppAndAShownFlag) {
    // An entry that is there beforehand shows that the import appends. The imported apps therefore
    // start at index 1, while the flags start at 0.
    apps.push_back({});
    // The flag cells vary in case, and the last lines add blanks and a carriage return around
    // them; these must all be read as plain true or false.
    ASSERT_TRUE(Import(header + "\n" +
                       "1,Orchard,111,com.orchard,Apple,true,False\n"
                       "\n"
                       "2,\"Berries, Inc\",222,com.berries,Farm,FALSE,true\r\n"
                       "-3,Nothing,333,com.none,Cactus, true , TRUE "));
    ASSERT_EQ(apps.size(), 4u);   // appended after what was there
    const CrossMarketingAppData& orchard = apps[1];
    EXPECT_EQ(orchard.id, 1);
    EXPECT_EQ(orchard.appName, "Orchard");
    EXPECT_EQ(orchard.appleID, "111");
    EXPECT_EQ(orchard.androidPackageId, "com.orchard");
    ASSERT_NE(orchard.icon.Get(), nullptr);
    EXPECT_EQ(orchard.icon->name(), "Icons/AppleOrchard");
    EXPECT_TRUE(orchard.showIOS);
    EXPECT_FALSE(orchard.showAndroid);

    const CrossMarketingAppData& berries = apps[2];
    EXPECT_EQ(berries.appName, "\"Berries, Inc\"");
    ASSERT_NE(berries.icon.Get(), nullptr);
    EXPECT_EQ(berries.icon->name(), "Icons/BerryFarm");
    EXPECT_FALSE(berries.showIOS);
    EXPECT_TRUE(berries.showAndroid);

    EXPECT_EQ(apps[3].id, -3);
    // No asset matches Cactus, which is not an error: the entry is imported with a null icon.
    EXPECT_EQ(apps[3].icon.Get(), nullptr);
    EXPECT_TRUE(apps[3].showIOS);
    EXPECT_TRUE(apps[3].showAndroid);

    ASSERT_EQ(flags.size(), 3u);
    EXPECT_EQ(flags[0].id, 1);
    EXPECT_EQ(flags[1].id, 2);
    EXPECT_EQ(flags[2].id, -3);
    // The flag is set whatever the platform columns say: Orchard is off on Android and Berries on
    // iOS, yet both are shown.
    for (const CrossMarketingShowFlag& flag : flags) EXPECT_TRUE(flag.show);
}

TEST_F(CrossMarketingImportTest, ABadLineIsAClearErrorAndLeavesNothingHalfImported) {
    struct Case {
        const char* name;
        const char* badLine;
        const char* logged;
    };
    const Case cases[] = {
        {"index not a number", "x2,Berries,222,com.berries,Farm,true,true",
         "column 'Index': 'x2' is not a whole number"},
        {"index too large", "99999999999,Berries,222,com.berries,Farm,true,true", "is not a whole number"},
        {"flag not a flag", "2,Berries,222,com.berries,Farm,yes,true", "column 'Show IOS': 'yes' is not true or false"},
        {"empty flag", "2,Berries,222,com.berries,Farm,true,", "column 'Show Android'"},
        {"too few cells", "2,Berries,222", "line 3 has 3 cells instead of 7"},
        {"too many cells", "2,Berries,222,com.berries,Farm,true,true,extra", "line 3 has 8 cells"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        apps.clear();
        flags.clear();
        TestSupport::LogCapture log;
        // The good line comes first, so an import that appended while still reading would leave
        // Orchard behind in the lists.
        EXPECT_FALSE(Import(header + "\n1,Orchard,111,com.orchard,Apple,true,true\n" + c.badLine + "\n"));
        EXPECT_TRUE(apps.empty());
        EXPECT_TRUE(flags.empty());
        EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr(c.logged)));
    }
}

}  // namespace
