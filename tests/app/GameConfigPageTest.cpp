// The Config page of the developer panel in the running game, opened as a developer opens it (the
// corner gesture, then the page's tab button): one sub-tab per game config, every field of every
// config written through its row and read back from the config, and the balance text's export and
// import round-tripping all the game's configs bit for bit.

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debug/ConfigDebugView.h"
#include "debug/DebugPanel.h"
#include "debug/DebugPanelParamEditor.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneService.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "foundation/ConfigExportImport.h"
#include "foundation/ReflectionMembers.h"
#include "foundation/StringUtils.h"
#include "game/PomvaleGeneralConfig.h"
#include "game/depots/ScalesConfig.h"
#include "game/depots/WellConfig.h"
#include "game/levels/PomvaleMoneyConfig.h"
#include "game/levels/PomvaleMoneySkinConfig.h"
#include "game/levels/PomvaleProgressSkinConfig.h"
#include "game/plants/TreesConfig.h"
#include "game/player/PlayerConfig.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "tests/app/GameSceneOptions.h"
#include "tests/app/PanelInGame.h"

namespace {

using HalvernTools::BalanceSettingsBase;
using HalvernTools::ConfigExportImport;
using HalvernTools::DebugTools::ConfigDebugView;
using HalvernTools::DebugTools::ConfigEditorFromComponent;
using HalvernTools::DebugTools::DebugPanel;
using HalvernTools::DebugTools::DebugPanelFloatEditor;
using HalvernTools::DebugTools::DebugPanelIntEditor;
namespace RU = HalvernTools::ReflectionUtils;
using namespace Pomvale;

// Left undefined on purpose: a template argument that is not a pointer to a data member fails to
// compile instead of yielding odd types.
template <class M>
struct MemberOf;
// Splits a pointer-to-member type into its class and value type, so that
// decltype(&PlayerConfig::MoveSpeed) gives PlayerConfig as Config. For a member inherited from a
// base, the language gives the pointer the base's type, and Config would be that base.
template <class C, class V>
struct MemberOf<V C::*> {
    using Config = C;
    using Value = V;
};

// One field of a game config, read and written on the live config straight through its class (not
// through the type registry), as the value's 32 bits: an int as it is, a float's bit pattern.
struct GameField {
    const char* config;   // the class's short name
    // Serves as the row's title and as the registry's field name as well, so it has to match the
    // member's spelling exactly.
    const char* name;
    bool whole;           // an int; else a float
    // Plain functions that ask for the config's instance at the time of the call. No address is
    // kept, which is why the same table still works after the engine has been relaunched.
    std::uint32_t (*bits)();
    void (*setBits)(std::uint32_t);
};

// Builds the table entry for one member. The member is a template argument, so the two lambdas
// capture nothing and can convert to the plain function pointers GameField holds.
template <auto member>
GameField Field(const char* config, const char* name) {
    using C = typename MemberOf<decltype(member)>::Config;
    using V = typename MemberOf<decltype(member)>::Value;
    // The rest of the file knows two kinds of field, told apart by the whole flag, and
    // std::bit_cast to 32 bits needs a type of that size. A field of another type has to stop the
    // build here.
    static_assert(std::is_same_v<V, int> || std::is_same_v<V, float>, "the game's configs hold ints and floats");
    // Every config is loaded before a test reads or writes its fields.
    // NOLINTBEGIN(clang-analyzer-core.NonNullParamChecker,clang-analyzer-core.NullDereference)
    return {config, name, std::is_same_v<V, int>, [] { return std::bit_cast<std::uint32_t>(C::instance()->*member); },
            [](std::uint32_t value) { C::instance()->*member = std::bit_cast<V>(value); }};
    // NOLINTEND(clang-analyzer-core.NonNullParamChecker,clang-analyzer-core.NullDereference)
}

// Every field of the game's configs, each config's in declaration order.
const std::vector<GameField>& GameFields() {
    // The order within a config is checked against the page's rows, and a field's index in this
    // list also seeds the test values below, so a new member belongs at its place of declaration.
    static const std::vector<GameField> fields = {
        Field<&PlayerConfig::BottleVolume>("PlayerConfig", "BottleVolume"),
        Field<&PlayerConfig::FruitsBasketVolume>("PlayerConfig", "FruitsBasketVolume"),
        Field<&PlayerConfig::ScanningInterval>("PlayerConfig", "ScanningInterval"),
        Field<&PlayerConfig::ScanningRadius>("PlayerConfig", "ScanningRadius"),
        Field<&PlayerConfig::MoveSpeed>("PlayerConfig", "MoveSpeed"),
        Field<&PlayerConfig::ClimbSpeed>("PlayerConfig", "ClimbSpeed"),
        Field<&PomvaleGeneralConfig::CameraIndex>("PomvaleGeneralConfig", "CameraIndex"),
        Field<&PomvaleGeneralConfig::minHapticInterval>("PomvaleGeneralConfig", "minHapticInterval"),
        Field<&PomvaleMoneyConfig::levelWinMoneyBase>("PomvaleMoneyConfig", "levelWinMoneyBase"),
        Field<&PomvaleMoneyConfig::levelWinMoneyCoef>("PomvaleMoneyConfig", "levelWinMoneyCoef"),
        Field<&PomvaleMoneySkinConfig::priceBase>("PomvaleMoneySkinConfig", "priceBase"),
        Field<&PomvaleMoneySkinConfig::priceMul>("PomvaleMoneySkinConfig", "priceMul"),
        Field<&PomvaleProgressSkinConfig::percentsPerLevelMin>("PomvaleProgressSkinConfig", "percentsPerLevelMin"),
        Field<&PomvaleProgressSkinConfig::percentsPerLevelMax>("PomvaleProgressSkinConfig", "percentsPerLevelMax"),
        Field<&ScalesConfig::Scales_x2_Multiplier>("ScalesConfig", "Scales_x2_Multiplier"),
        Field<&ScalesConfig::Scales_x2_Threshold_Percents>("ScalesConfig", "Scales_x2_Threshold_Percents"),
        Field<&TreesConfig::Apple_Seed_BasePrice>("TreesConfig", "Apple_Seed_BasePrice"),
        Field<&TreesConfig::Apple_Seed_PriceCoef>("TreesConfig", "Apple_Seed_PriceCoef"),
        Field<&TreesConfig::Apple_Fruit_Price>("TreesConfig", "Apple_Fruit_Price"),
        Field<&TreesConfig::Apple_RipeningTimePerFruit>("TreesConfig", "Apple_RipeningTimePerFruit"),
        Field<&TreesConfig::Lemon_Seed_BasePrice>("TreesConfig", "Lemon_Seed_BasePrice"),
        Field<&TreesConfig::Lemon_Seed_PriceCoef>("TreesConfig", "Lemon_Seed_PriceCoef"),
        Field<&TreesConfig::Lemon_Fruit_Price>("TreesConfig", "Lemon_Fruit_Price"),
        Field<&TreesConfig::Lemon_RipeningTimePerFruit>("TreesConfig", "Lemon_RipeningTimePerFruit"),
        Field<&TreesConfig::Cherry_Seed_BasePrice>("TreesConfig", "Cherry_Seed_BasePrice"),
        Field<&TreesConfig::Cherry_Seed_PriceCoef>("TreesConfig", "Cherry_Seed_PriceCoef"),
        Field<&TreesConfig::Cherry_Fruit_Price>("TreesConfig", "Cherry_Fruit_Price"),
        Field<&TreesConfig::Cherry_RipeningTimePerFruit>("TreesConfig", "Cherry_RipeningTimePerFruit"),
        Field<&TreesConfig::MaxFruits>("TreesConfig", "MaxFruits"),
        Field<&TreesConfig::Upgrade_Time>("TreesConfig", "Upgrade_Time"),
        Field<&TreesConfig::Upgrade_BasePrice>("TreesConfig", "Upgrade_BasePrice"),
        Field<&TreesConfig::Upgrade_PriceCoef>("TreesConfig", "Upgrade_PriceCoef"),
        Field<&WellConfig::WaterLevel_DownPerVolume>("WellConfig", "WaterLevel_DownPerVolume"),
        Field<&WellConfig::WaterLevel_UpPerSecond>("WellConfig", "WaterLevel_UpPerSecond"),
    };
    return fields;
}

// The configs in the page's order, by "<object name> (<full class name>)": each sits on an object
// of its own named after what it configures.
struct PageTab {
    // Also the caption of the config's sub-tab button.
    const char* object;
    // The short class name, without the namespace; the tests add "Pomvale." where the full name is
    // needed.
    const char* config;
};
// Sorted by object name, not by class name: "General config" comes before "Player config",
// although PlayerConfig sorts before PomvaleGeneralConfig.
const std::vector<PageTab> pageTabs = {
    {"General config", "PomvaleGeneralConfig"},
    {"Money config", "PomvaleMoneyConfig"},
    {"Money skins config", "PomvaleMoneySkinConfig"},
    {"Player config", "PlayerConfig"},
    {"Progress skins config", "PomvaleProgressSkinConfig"},
    {"Scales config", "ScalesConfig"},
    {"Trees config", "TreesConfig"},
    {"Well config", "WellConfig"},
};
// Has to stay below pageTabs: variables at namespace scope in one source file are initialised in
// the order of their definitions, and this one reads the other.
const std::vector<std::string> pageOrder = [] {
    std::vector<std::string> configs;
    for (const PageTab& tab : pageTabs) configs.emplace_back(tab.config);
    return configs;
}();

// A value row of the page: its title and its input, whichever kind it is.
struct ShownRow {
    std::string kind;   // "int" or "float"
    std::string title;
    // Points into the live page and is not owned; it is meant for use right after ValueRows
    // returns it.
    Engine::InputField* input = nullptr;
};

// Lists the editor's rows in their own order, telling the kind by dynamic_cast. A row that is
// neither an int nor a float editor is left out, so a caller that cares about such rows has to
// compare with editors.size() itself.
std::vector<ShownRow> ValueRows(const ConfigEditorFromComponent& editor) {
    std::vector<ShownRow> rows;
    for (const auto& row : editor.editors) {
        if (auto* whole = dynamic_cast<DebugPanelIntEditor*>(row.Get()))
            rows.push_back({"int", whole->title->text, whole->input.Get()});
        if (auto* number = dynamic_cast<DebugPanelFloatEditor*>(row.Get()))
            rows.push_back({"float", number->title->text, number->input.Get()});
    }
    return rows;
}

// The game started from its boot scene, with the Config page open.
class GameConfigPage : public testing::Test {
protected:
    void SetUp() override {
        StartGame();
        // A failed ASSERT inside a helper returns from that helper alone. Without this check the
        // page would be looked for in a game that did not start.
        if (!HasFatalFailure()) OpenConfigPage();
    }

    // Kept apart from opening the page so that a test can start the game a second time after a
    // relaunch.
    void StartGame() { AppTests::StartGame(engine); }

    void OpenConfigPage() {
        DebugPanel* panel = DebugPanel::instance();
        ASSERT_NE(panel, nullptr) << "the game scene holds the panel";
        const float top = static_cast<float>(Engine::Screen::height());
        // Screen y grows upwards here, so the top edge is at the screen's height and the taps land
        // 10 units in from the left and the top.
        for (int tap = 0; tap < 3; ++tap) engine.Click(10.0f, top - 10.0f);
        ASSERT_TRUE(panel->shown()) << "three taps in the top-left corner";
        Press("ConfigTabButton");
        page = ConfigDebugView::instance();
        ASSERT_NE(page, nullptr) << "the Config tab shows the page";
        // The tests index configEditors with positions from pageOrder, so the two sizes must agree
        // before any of them runs.
        ASSERT_EQ(page->configEditors.size(), pageOrder.size());
    }

    // Presses a shown button of the panel through the pointer, as a developer does.
    void Press(const std::string& name) {
        // The centre is looked up at the moment of the press, so the click follows the layout as
        // it stands then.
        const Engine::Vector2 at = AppTests::PanelCentreOf(name);
        engine.Click(at.x, at.y);
    }

    // Shows the sub-tab of the config at that place in the page's order through its button.
    void PressSubTab(std::size_t index) {
        // A button and its editor share one index. at() throws on a place past the end, while the
        // check below confirms that the press really brought up the editor of that index.
        const Engine::Vector2 at = AppTests::CentreOf(page->tabsView->tabButtons.at(index)->transform());
        engine.Click(at.x, at.y);
        ASSERT_TRUE(page->configEditors[index]->gameObject().activeInHierarchy()) << "sub-tab " << index << " is shown";
    }

    // Finds the editor by its config's short class name. It throws where the other helpers assert,
    // because ASSERT macros need a function returning void and there is no reference to hand back;
    // GoogleTest reports the exception as a failure of the test.
    [[nodiscard]] ConfigEditorFromComponent& EditorOf(const std::string& config) const {
        for (const auto& editor : page->configEditors) {
            if (editor->config->GetTypeInfo()->shortName == config) return *editor;
        }
        throw std::runtime_error("no editor for " + config);
    }

    [[nodiscard]] Engine::InputField& InputOf(const GameField& field) const {
        for (const ShownRow& row : ValueRows(EditorOf(field.config))) {
            // An exact match of the title: a row with a prettified caption would not be found.
            if (row.title == field.name) return *row.input;
        }
        throw std::runtime_error(std::string("no row for ") + field.name);
    }

    // Every field's bits, in the order of GameFields().
    [[nodiscard]] static std::vector<std::uint32_t> AllBits() {
        // Bits are gathered instead of values because comparing floats with == would take 0.0 and
        // -0.0 for equal, and the round trip has to keep them apart.
        std::vector<std::uint32_t> bits;
        for (const GameField& field : GameFields()) bits.push_back(field.bits());
        return bits;
    }

    // Declared before the engine so that it is constructed first and destroyed last; what the
    // engine logs while being built or torn down falls within its lifetime.
    TestSupport::LogCapture log;
    TestSupport::EngineFixture engine{AppTests::GameSceneOptions()};
    // Set by OpenConfigPage and not owned. StartGame does not refresh it, so after a relaunch the
    // page has to be opened again before this is used.
    ConfigDebugView* page = nullptr;
};

// The value a row's shown text reads back as, as 32 bits.
std::optional<std::uint32_t> ShownBits(const GameField& field, const std::string& text) {
    if (field.whole) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be the number: for "12x" parsing stops at the x, end is not the end
        // of the text, and the result is empty. An out-of-range number sets error and ends the
        // same way.
        if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return std::bit_cast<std::uint32_t>(value);
    }
    float value = 0.0f;
    if (!HalvernTools::StringUtils::TryParse(text, value)) return std::nullopt;
    return std::bit_cast<std::uint32_t>(value);
}

// Compares the page with the tables above in both directions: tabs by sort text and caption, then
// each config's rows by kind, title and order.
TEST_F(GameConfigPage, OneSubTabPerGameConfigWithARowPerField) {
    std::vector<std::string> sorted;
    std::vector<std::string> captions;
    for (const auto& editor : page->configEditors) sorted.push_back(ConfigDebugView::SortText(*editor->config));
    for (const auto& button : page->tabsView->tabButtons)
        captions.push_back(button->gameObject().GetComponentInChildren<Engine::Label>()->text);
    std::vector<std::string> expectedSorted;
    std::vector<std::string> expectedCaptions;
    for (const PageTab& tab : pageTabs) {
        // For the player's config this gives "Player config (Pomvale.PlayerConfig)".
        expectedSorted.push_back(std::string(tab.object) + " (Pomvale." + tab.config + ")");
        expectedCaptions.emplace_back(tab.object);
    }
    EXPECT_EQ(sorted, expectedSorted);
    EXPECT_EQ(captions, expectedCaptions) << "a config's caption is its object's name";

    std::size_t rows = 0;
    for (const std::string& config : pageOrder) {
        SCOPED_TRACE(config);
        std::vector<std::string> expected;
        for (const GameField& field : GameFields()) {
            // config is a std::string, so this compares the characters and not the addresses of
            // two literals.
            if (field.config == config) expected.push_back(std::string(field.whole ? "int " : "float ") + field.name);
        }
        std::vector<std::string> shown;
        for (const ShownRow& row : ValueRows(EditorOf(config))) shown.push_back(row.kind + " " + row.title);
        EXPECT_EQ(shown, expected);
        // ValueRows skips rows of other kinds, so an extra row of such a kind would show up in
        // this count alone.
        EXPECT_EQ(EditorOf(config).editors.size(), expected.size()) << "no rows besides the fields";
        rows += shown.size();
    }
    // Catches a field listed under a config that has no tab: the loop never visits it, and the sum
    // falls short of the list.
    EXPECT_EQ(rows, GameFields().size());
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

// Runs the rows both ways: text typed into them has to reach the config's members, and values set
// by field name through the registry have to reach the text.
TEST_F(GameConfigPage, EveryFieldIsWrittenThroughItsRowAndReadBackThroughTheRegistry) {
    // A distinct value per field, typed into its row on its config's sub-tab; floats with either
    // decimal separator.
    const auto& fields = GameFields();
    // Sized up front because it is filled tab by tab but indexed by the field's place in
    // GameFields().
    std::vector<std::uint32_t> typed(fields.size());
    for (std::size_t tab = 0; tab < pageOrder.size(); ++tab) {
        // The sub-tab is shown before its rows are edited, so the inputs are active as they would
        // be for a developer.
        PressSubTab(tab);
        for (std::size_t k = 0; k < fields.size(); ++k) {
            const GameField& field = fields[k];
            if (field.config != pageOrder[tab]) continue;
            Engine::InputField& input = InputOf(field);
            // Follows a real edit: enter the input, change its text, leave it. The config is
            // checked after the input has been left, not while it is being edited.
            input.ActivateInputField();
            if (field.whole) {
                // Differs for every index, 1042 at index 6 for example, so a row wired to the
                // wrong field cannot pass.
                const int value = 1000 + 7 * static_cast<int>(k);
                input.SetText(std::to_string(value));
                typed[k] = std::bit_cast<std::uint32_t>(value);
            } else {
                // Index 2 types "2.5" and index 3 types "3,5". Halves of this size are exact in a
                // float, so the expected bits need no tolerance.
                input.SetText(std::to_string(k) + (k % 2 == 0 ? ".5" : ",5"));
                typed[k] = std::bit_cast<std::uint32_t>(static_cast<float>(k) + 0.5f);
            }
            input.DeactivateInputField();
        }
    }
    // A separate loop after all the typing, so that a later row overwriting an earlier field is
    // noticed as well.
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const GameField& field = fields[k];
        SCOPED_TRACE(testing::Message() << field.config << "." << field.name);
        EXPECT_EQ(field.bits(), typed[k]) << "the typed value reached the config's own field";
        const BalanceSettingsBase& config = *EditorOf(field.config).config;
        // Reads the same field by name, with the type the table gives it, and so checks the
        // registry's path against the direct one.
        const std::uint32_t read = field.whole ? std::bit_cast<std::uint32_t>(RU::GetField<int>(config, field.name))
                                               : std::bit_cast<std::uint32_t>(RU::GetField<float>(config, field.name));
        EXPECT_EQ(read, typed[k]);
        EXPECT_EQ(ShownBits(field, InputOf(field).text()), typed[k]) << InputOf(field).text();
    }

    // The other way: values written through the registry show in the rows once the page re-reads them.
    std::vector<std::uint32_t> written;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const GameField& field = fields[k];
        BalanceSettingsBase& config = *EditorOf(field.config).config;
        if (field.whole) {
            // Negative numbers, unlike the ones typed above, starting at -3 for index 0.
            RU::SetField<int>(config, field.name, -3 - static_cast<int>(k));
        } else {
            // Quarters are exact in a float too: index 0 gives -2.0 and index 9 gives 0.25.
            RU::SetField<float>(config, field.name, 0.25f * static_cast<float>(k) - 2.0f);
        }
        written.push_back(field.bits());
    }
    page->UpdateConfigValuesView();
    for (std::size_t k = 0; k < fields.size(); ++k) {
        SCOPED_TRACE(fields[k].name);
        EXPECT_EQ(ShownBits(fields[k], InputOf(fields[k]).text()), written[k]) << InputOf(fields[k]).text();
    }
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

// For each route it fills the fields with awkward values, exports, overwrites everything, imports,
// and compares bits, text and rows. The overwriting in between is what proves that the values came
// back from the export.
TEST_F(GameConfigPage, TheBalanceTextRoundTripsEveryGameConfigBitForBit) {
    struct Case {
        const char* name;
        const char* exportButton;
        const char* importButton;
    };
    // Both routes go through the same checks and differ in the buttons pressed and in where the
    // exported text is read from.
    const Case cases[] = {{"through the clipboard", "CopyButton", "PasteButton"},
                          {"through the balance file", "SaveButton", "LoadButton"}};
    // Values a text form loses first: the shortest and longest floats, a negative zero, the smallest
    // step above 1, a value with no short decimal form, the ends of the int range.
    const float floats[] = {0.1f,       FLT_MIN,   1e-45f, FLT_MAX,     -0.0f,
                            1.0000001f, -123.456f, 3e-39f, 16777215.0f, 1.0f / 3.0f};
    const int ints[] = {INT_MIN, INT_MAX, -1, 0, 123456789, 1 << 30};
    const auto& fields = GameFields();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ints and floats advance separate counters so that each kind walks its own list from the
        // start and wraps around: the eleventh float field gets 0.1 again. They restart for each
        // route, so both carry the same values.
        std::size_t f = 0;
        std::size_t i = 0;
        for (const GameField& field : fields) {
            field.setBits(field.whole ? std::bit_cast<std::uint32_t>(ints[i++ % std::size(ints)])
                                      : std::bit_cast<std::uint32_t>(floats[f++ % std::size(floats)]));
        }
        const std::vector<std::uint32_t> exported = AllBits();
        Press(c.exportButton);
        const std::string text = ConfigExportImport::Export();
        // Reads the text back from where the button put it. An empty optional also fails the
        // comparison below, so a missing file or clipboard text does not pass.
        const std::optional<std::string> stored = std::string(c.exportButton) == "CopyButton"
                                                      ? HalvernTools::StringUtils::PasteFromClipboard()
                                                      : ConfigExportImport::TryReadFile();
        ASSERT_EQ(stored, text);
        std::vector<std::string> records;
        // Walks the records, each "<class name>:", a line break, the fields, and a blank line. For
        // "PlayerConfig:" at 0 the colon is at 12, the name is the 12 characters before it, and
        // the next record begins two past the start of the blank line.
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t colon = text.find(":\n", at);
            const std::size_t end = text.find("\n\n", at);
            ASSERT_NE(colon, std::string::npos);
            // Needed for more than the report: npos + 2 wraps round to 1, and the loop would scan
            // the same text again without end.
            ASSERT_NE(end, std::string::npos);
            records.push_back(text.substr(at, colon - at));
            at = end + 2;
        }
        // The text is ordered by class name while the page goes by object name, so PlayerConfig,
        // fourth on the page, is first here.
        std::vector<std::string> byClassName = pageOrder;
        std::sort(byClassName.begin(), byClassName.end());
        EXPECT_EQ(records, byClassName) << "one record per game config, by class name";

        // Row addresses are kept for comparison after the import and are never dereferenced.
        std::vector<const Engine::Component*> rowsBefore;
        for (const auto& editor : page->configEditors) {
            for (const auto& row : editor->editors) rowsBefore.push_back(row.Get());
        }
        // 7 is in neither list of values, so a field the import skips cannot match by chance.
        for (const GameField& field : fields)
            field.setBits(field.whole ? std::bit_cast<std::uint32_t>(7) : std::bit_cast<std::uint32_t>(7.0f));
        Press(c.importButton);

        EXPECT_EQ(AllBits(), exported) << "every field as it was exported, to the bit";
        // Exporting again also covers the text form itself: equal bits have to give equal text.
        EXPECT_EQ(ConfigExportImport::Export(), text) << "the imported configs export the same text";
        std::vector<const Engine::Component*> rowsAfter;
        for (const auto& editor : page->configEditors) {
            for (const auto& row : editor->editors) rowsAfter.push_back(row.Get());
        }
        EXPECT_EQ(rowsAfter, rowsBefore) << "the import re-reads the rows, it does not rebuild them";
        for (const GameField& field : fields) {
            SCOPED_TRACE(field.name);
            const std::optional<std::uint32_t> shown = ShownBits(field, InputOf(field).text());
            ASSERT_TRUE(shown.has_value()) << InputOf(field).text();
            // A shown negative zero reads back as zero or negative zero alike.
            if (field.whole || std::bit_cast<float>(field.bits()) != 0.0f) {
                // The text was parsed back to bits, so this demands that the row shows enough
                // digits to restore the exact float, not a rounded one.
                EXPECT_EQ(*shown, field.bits()) << "the row shows the imported value: " << InputOf(field).text();
            }
        }
    }
    // The seed stall reads its prices again after each import, and these values put the cherry
    // seed's price past the int range, which the price reports; nothing else is an error.
    std::vector<std::string> errors = log.Errors();
    // Removes every entry equal to this full message and leaves the rest, so a different price,
    // level or seed kind would still count as an error.
    std::erase(errors,
               std::string(
                   "ItemsManager: the price of seed kind 3 at level 1 is beyond the int range; 2147483647 is used"));
    // Fewer entries than the log holds means that at least one was removed: the report is required
    // here, not merely tolerated.
    EXPECT_LT(errors.size(), log.Errors().size()) << "the stall followed the imported prices";
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
}

// Takes the balance file across a restart: the fields are set directly, saved with the page's
// button, and compared after the engine has been launched anew.
TEST_F(GameConfigPage, ABalanceFileSavedOnThePageIsAppliedWhenTheGameStartsAgain) {
    const auto& fields = GameFields();
    for (std::size_t k = 0; k < fields.size(); ++k) {
        // Distinct per field, so a value applied to the wrong one shows; the fractions of .75 are
        // exact in a float.
        fields[k].setBits(fields[k].whole ? std::bit_cast<std::uint32_t>(500 + static_cast<int>(k))
                                          : std::bit_cast<std::uint32_t>(static_cast<float>(k) + 0.75f));
    }
    const std::vector<std::uint32_t> saved = AllBits();
    Press("SaveButton");
    // Stops here if nothing was saved, so that a failed save is not mistaken for a file that was
    // not applied.
    ASSERT_TRUE(ConfigExportImport::saveExists());

    engine.Relaunch();
    // The page is not opened this time: the values have to be in place from the start of the game
    // alone, without an import by button.
    StartGame();
    ASSERT_FALSE(HasFatalFailure());
    // The accessors fetch the instances again, so this reads the configs of the second run.
    EXPECT_EQ(AllBits(), saved) << "the file is applied once all eight configs have registered";
    // The log outlives the relaunch, so errors from either run count.
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

}  // namespace
