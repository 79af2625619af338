/*
 * Checks how a config's registered members become editor rows, how edits in the rows reach the
 * live object, and how the page gives each config its own sub-tab. RegisterConfigs describes the
 * sample configs to the type registry; ConfigScene builds row templates and editors over them, and
 * ConfigPageScene adds the whole page. Rows turns an editor's visible children into short texts,
 * so that whole editors can be compared as lists of strings. A test makes its configs first and
 * the editor or page after them, then changes the config or a row and looks at the other side.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "debug/ConfigDebugView.h"
#include "debug/DebugPanelConfigEditor.h"
#include "engine/reflect/Registration.h"
#include "foundation/ConfigExportImport.h"
#include "support/LogCapture.h"
#include "tests/debug/DebugTestScene.h"

namespace {

using HalvernTools::BalanceSettings;
using HalvernTools::ConfigExportImport;
using namespace HalvernTools::DebugTools;

enum class Mode { Back = -1, Slow = 0, Fast = 1 };

struct Upgrade {
    int level = 1;
    float cost = 2.5f;
};

// A record that may hold another of its own class.
struct Link {
    int value = 0;
    // Shared ownership lets a test tie a link back to itself, but such a loop keeps itself alive
    // until next is reset.
    std::shared_ptr<Link> next;
};

// A config with every kind of member the editor meets.
class EveryKindConfig final : public BalanceSettings<EveryKindConfig> {
public:
    int MaxFruits = 3;
    float Upgrade_Time = 0.5f;
    double Rate = 0.25;
    bool Enabled = true;
    std::string Title = "orchard";             // a text: no row
    std::int64_t Big = 7;                      // another width: no row
    Mode mode = Mode::Fast;
    Mode fallback = Mode::Back;                // a name for a number below zero
    std::vector<int> counts{4, 5, 6};
    std::vector<Upgrade> upgrades{{1, 0.5f}, {2, 1.5f}};
    Upgrade upgrade;
    // The two null pointers show differently: the list reads as missingList(0), the record as
    // missingUpgrade = null.
    std::shared_ptr<std::vector<int>> missingList;
    std::shared_ptr<Upgrade> missingUpgrade;
    std::shared_ptr<Link> chain;
    int hidden = 9;                            // not serialised: no row

    [[nodiscard]] float speed() const { return speedValue; }
    void SetSpeed(float value) { speedValue = value; }
    [[nodiscard]] int readOnly() const { return 1; }   // no setter: no row
    float speedValue = 1.25f;
};

// Shares its member names with EveryKindConfig but has other defaults, so a sub-tab that shows the
// wrong config gives different rows.
class SimpleConfig final : public BalanceSettings<SimpleConfig> {
public:
    int MaxFruits = 10;
    float Upgrade_Time = 2.0f;
};

// Tells the registry what the editor can see. The order of these calls is the row order the tests
// expect, with the property before the fields. Title and Big are registered like the rest, so it
// is the editor that must pass them over, while hidden carries the false flag.
void RegisterConfigs(Engine::TypeRegistry& registry) {
    DebugTests::RegisterTypes(registry);
    registry.Enum<Mode>("Mode", "ConfigTests.Mode", {{"Back", Mode::Back}, {"Slow", Mode::Slow}, {"Fast", Mode::Fast}});
    registry.Struct<Upgrade>("Upgrade", "ConfigTests.Upgrade")
        .Field("level", &Upgrade::level)
        .Field("cost", &Upgrade::cost);
    registry.Struct<Link>("Link", "ConfigTests.Link").Field("value", &Link::value).Field("next", &Link::next);
    registry.Class<EveryKindConfig, HalvernTools::BalanceSettingsBase>("EveryKindConfig", "ConfigTests.EveryKindConfig")
        .ClosedFrom<HalvernTools::BalanceSettingsBase>()
        .Property("speed", &EveryKindConfig::speed, &EveryKindConfig::SetSpeed)
        .Property("readOnly", &EveryKindConfig::readOnly)
        .Field("MaxFruits", &EveryKindConfig::MaxFruits)
        .Field("Upgrade_Time", &EveryKindConfig::Upgrade_Time)
        .Field("Rate", &EveryKindConfig::Rate)
        .Field("Enabled", &EveryKindConfig::Enabled)
        .Field("Title", &EveryKindConfig::Title)
        .Field("Big", &EveryKindConfig::Big)
        .Field("mode", &EveryKindConfig::mode)
        .Field("fallback", &EveryKindConfig::fallback)
        .Field("counts", &EveryKindConfig::counts)
        .Field("upgrades", &EveryKindConfig::upgrades)
        .Field("upgrade", &EveryKindConfig::upgrade)
        .Field("missingList", &EveryKindConfig::missingList)
        .Field("missingUpgrade", &EveryKindConfig::missingUpgrade)
        .Field("chain", &EveryKindConfig::chain)
        .Field("hidden", &EveryKindConfig::hidden, false);
    registry.Class<SimpleConfig, HalvernTools::BalanceSettingsBase>("SimpleConfig", "ConfigTests.SimpleConfig")
        .ClosedFrom<HalvernTools::BalanceSettingsBase>()
        .Field("MaxFruits", &SimpleConfig::MaxFruits)
        .Field("Upgrade_Time", &SimpleConfig::Upgrade_Time);
}

TestSupport::EngineFixtureOptions ConfigOptions() {
    TestSupport::EngineFixtureOptions options = DebugTests::Options();
    options.registerTypes = RegisterConfigs;
    return options;
}

// Row templates and editors built in code, as the page templates hold them.
struct ConfigScene {
    // Member order matters: the canvas, the templates object and its component are each built with
    // what stands above them, and the engine comes first.
    TestSupport::EngineFixture engine{ConfigOptions()};
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    Engine::GameObject& templatesObject = TestSupport::MakeRect("RowTemplates", canvas.rectTransform()).gameObject();
    ConfigEditorTemplates& templates = templatesObject.AddComponent<ConfigEditorTemplates>();

    ConfigScene() {
        // The parent is switched off before the rows are added, so no template is active in the
        // scene while its title and input are still unset.
        templatesObject.SetActive(false);
        templates.intTemplate = &NumberRow<DebugPanelIntEditor>("IntRow");
        templates.floatTemplate = &NumberRow<DebugPanelFloatEditor>("FloatRow");
        templates.doubleTemplate = &NumberRow<DebugPanelDoubleEditor>("DoubleRow");
        Engine::RectTransform& boolRect = TestSupport::MakeRect("BoolRow", templatesObject.transform());
        auto& boolRow = boolRect.gameObject().AddComponent<DebugPanelBoolEditor>();
        boolRow.title = &Title(boolRect);
        boolRow.toggle = &TestSupport::MakeImageRect("Toggle", boolRect).gameObject().AddComponent<Engine::Toggle>();
        templates.boolTemplate = &boolRow;
        Engine::RectTransform& labelRect = TestSupport::MakeRect("LabelRow", templatesObject.transform());
        auto& label = labelRect.gameObject().AddComponent<DebugPanelParamEditorLabel>();
        label.title = &Title(labelRect);
        templates.labelTemplate = &label;
    }

    // Anchored to the left edge of the row, because Rows reads the left margin back from this
    // rect's offsetMin. Static, so the test that builds a single row by hand can use it too.
    static Engine::Label& Title(Engine::RectTransform& row) {
        Engine::RectTransform& rect = TestSupport::MakeRect("Title", row);
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({0.5f, 1.0f});
        return rect.gameObject().AddComponent<Engine::Label>();
    }
    template <class Row>
    Row& NumberRow(const std::string& name) {
        Engine::RectTransform& rect = TestSupport::MakeRect(name, templatesObject.transform());
        Row& row = rect.gameObject().AddComponent<Row>();
        row.title = &Title(rect);
        row.input = &TestSupport::MakeImageRect("Input", rect).gameObject().AddComponent<Engine::InputField>();
        return row;
    }

    template <class Config>
    Config& MakeConfig(const std::string& name) {
        return TestSupport::MakeRect(name, canvas.rectTransform()).gameObject().AddComponent<Config>();
    }

    // config may be null, which must give an editor without rows. Otherwise the editor works on
    // the caller's object and not on a copy, so the tests go on to change and read the config
    // through their own reference.
    ConfigEditorFromComponent& MakeEditor(HalvernTools::BalanceSettingsBase* config) {
        Engine::GameObject& object = TestSupport::MakeRect("Editor", canvas.rectTransform()).gameObject();
        object.SetActive(false);
        auto& editor = object.AddComponent<ConfigEditorFromComponent>();
        editor.templates = &templates;
        object.SetActive(true);
        editor.SetConfig(config);
        return editor;
    }
};

// Each shown row as "<kind> <title> @<left margin>[ = <shown value>]".
std::vector<std::string> Rows(const Engine::Transform& parent) {
    std::vector<std::string> rows;
    for (const Engine::Transform* child : parent.children()) {
        const Engine::GameObject& object = child->gameObject();
        if (!object.activeSelf()) continue;
        // The margin follows the title text. An enum or a null record has its value inside the
        // title, so it stands before the margin: label mode = Fast @5. A row with an input or
        // toggle has it after: int MaxFruits @5 = 3.
        const auto describe = [](const char* kind, const Engine::Label* title) {
            const auto* rect = dynamic_cast<const Engine::RectTransform*>(&title->transform());
            // The expected margins are 5 plus 30 for each level: a field of upgrades[0] is two
            // levels down, at 65.
            return std::string(kind) + " " + title->text + " @" + std::to_string(static_cast<int>(rect->offsetMin().x));
        };
        if (const auto* row = object.GetComponent<DebugPanelIntEditor>())
            rows.push_back(describe("int", row->title.Get()) + " = " + row->input->text());
        if (const auto* row = object.GetComponent<DebugPanelFloatEditor>())
            rows.push_back(describe("float", row->title.Get()) + " = " + row->input->text());
        if (const auto* row = object.GetComponent<DebugPanelDoubleEditor>())
            rows.push_back(describe("double", row->title.Get()) + " = " + row->input->text());
        if (const auto* row = object.GetComponent<DebugPanelBoolEditor>())
            rows.push_back(describe("bool", row->title.Get()) + (row->toggle->isOn() ? " = on" : " = off"));
        if (const auto* row = object.GetComponent<DebugPanelParamEditorLabel>())
            rows.push_back(describe("label", row->title.Get()));
    }
    return rows;
}

TEST(DebugPanelConfigEditor, RowsFollowTheMembersInDeclarationOrder) {
    ConfigScene scene;
    auto& config = scene.MakeConfig<EveryKindConfig>("Kinds");
    // Two links, the second with a null next: the values 1 and 2 appear one level apart, and the
    // chain ends in next = null at margin 65.
    config.chain = std::make_shared<Link>(Link{1, std::make_shared<Link>(Link{2, nullptr})});
    ConfigEditorFromComponent& editor = scene.MakeEditor(&config);
    EXPECT_THAT(Rows(editor.transform()),
                testing::ElementsAre(
                    "float speed @5 = 1.25",   // properties first; the engine component's own never show
                    "int MaxFruits @5 = 3", "float Upgrade_Time @5 = 0.5", "double Rate @5 = 0.25",
                    "bool Enabled @5 = on", "label mode = Fast @5", "label fallback = Back @5", "label counts(3) @5",
                    "int counts[0] @35 = 4", "int counts[1] @35 = 5", "int counts[2] @35 = 6", "label upgrades(2) @5",
                    "label 0 @35", "int level @65 = 1", "float cost @65 = 0.5", "label 1 @35", "int level @65 = 2",
                    "float cost @65 = 1.5", "label upgrade @5", "int level @35 = 1", "float cost @35 = 2.5",
                    "label missingList(0) @5", "label missingUpgrade = null @5", "label chain @5", "int value @35 = 1",
                    "label next @35", "int value @65 = 2", "label next = null @65"));
    // Labels are not in this list. The 16 are speed, four plain members, three counts, two fields
    // for each of the two upgrades, two for upgrade and one value for each link: 1 + 4 + 3 + 4 + 2
    // + 2.
    EXPECT_EQ(editor.editors.size(), 16u) << "the value rows";
}

TEST(DebugPanelConfigEditor, ARecordThatRefersToItselfIsCutOff) {
    ConfigScene scene;
    auto& config = scene.MakeConfig<EveryKindConfig>("Loop");
    config.chain = std::make_shared<Link>(Link{1, nullptr});
    // The loop leads back to the link that is already being shown, so its next gets a label with
    // (...) instead of rows that would go on without end.
    config.chain->next = config.chain;
    ConfigEditorFromComponent& editor = scene.MakeEditor(&config);
    const std::vector<std::string> rows = Rows(editor.transform());
    EXPECT_THAT(rows, testing::IsSupersetOf({"label chain @5", "int value @35 = 1", "label next (...) @35"}));
    // The link owns itself through next. Without this reset it would stay alive after chain is
    // given another value below.
    config.chain->next.reset();

    // A chain deeper than the editor goes is cut off once, at the limit.
    std::shared_ptr<Link> deep;
    // Wraps each link round the one before, so the outermost has value 39 and the innermost 0. No
    // link repeats, which leaves depth as the one reason to stop.
    for (int i = 0; i < 40; ++i) deep = std::make_shared<Link>(Link{i, deep});
    config.chain = deep;
    editor.UpdateView();
    const std::vector<std::string> deepRows = Rows(editor.transform());
    EXPECT_EQ(std::count_if(deepRows.begin(), deepRows.end(),
                            [](const std::string& row) { return row.find("(...)") != std::string::npos; }),
              1);
    // Uncut, the 40 links would give 81 rows beside the 23 of the other members, 104 in all, so
    // fewer than 60 shows that the walk stopped early.
    EXPECT_LT(deepRows.size(), 60u);
}

TEST(DebugPanelConfigEditor, TypedValuesReachTheLiveConfig) {
    // shown is the text in the input once the edit has ended. A parsed value is written back in
    // the editor's own form, so 1,5 becomes 1.5 and the blanks round 12 go, while a refused text
    // stays as typed and the member keeps its default.
    struct Case {
        const char* name;
        const char* row;     // the row's title
        const char* typed;
        float expected;      // Upgrade_Time afterwards, or MaxFruits for the int row
        const char* shown;
        bool logged;
    };
    const Case cases[] = {
        {"comma as the decimal separator", "Upgrade_Time", "1,5", 1.5f, "1.5", false},
        {"point as the decimal separator", "Upgrade_Time", "0.125", 0.125f, "0.125", false},
        {"letters change nothing", "Upgrade_Time", "abc", 0.5f, "abc", true},
        {"a whole number", "MaxFruits", " 12 ", 12.0f, "12", false},
        {"a fraction in a whole-number row", "MaxFruits", "1.5", 3.0f, "1.5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigScene scene;
        // Capture starts before the editor is made, so an error logged while the rows are built
        // also fails the cases that expect none.
        TestSupport::LogCapture log;
        auto& config = scene.MakeConfig<EveryKindConfig>("Kinds");
        ConfigEditorFromComponent& editor = scene.MakeEditor(&config);
        Engine::InputField* input = nullptr;
        // Finds the input by the row's title. The two titles in use occur once each among the
        // rows; with a repeated title the last match would win.
        for (const Engine::Transform* child : editor.transform().children()) {
            if (auto* row = child->gameObject().GetComponent<DebugPanelFloatEditor>();
                row != nullptr && row->title->text == c.row)
                input = row->input.Get();
            if (auto* row = child->gameObject().GetComponent<DebugPanelIntEditor>();
                row != nullptr && row->title->text == c.row)
                input = row->input.Get();
        }
        ASSERT_NE(input, nullptr);
        input->ActivateInputField();
        input->SetText(c.typed);
        EXPECT_EQ(config.Upgrade_Time, 0.5f) << "nothing is set before the edit ends";
        input->DeactivateInputField();
        const float value =
            std::string(c.row) == "MaxFruits" ? static_cast<float>(config.MaxFruits) : config.Upgrade_Time;
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(input->text(), c.shown);
        EXPECT_EQ(!log.Errors().empty(), c.logged) << "a text that does not parse says why";
    }
}

TEST(DebugPanelConfigEditor, ToggleAndNestedRowsWriteAtOnce) {
    ConfigScene scene;
    auto& config = scene.MakeConfig<EveryKindConfig>("Kinds");
    ConfigEditorFromComponent& editor = scene.MakeEditor(&config);
    for (const Engine::Transform* child : editor.transform().children()) {
        // A toggle has no edit to end, so the setter runs within SetIsOn. Enabled starts as true,
        // which makes false a real change.
        if (auto* row = child->gameObject().GetComponent<DebugPanelBoolEditor>()) row->toggle->SetIsOn(false);
    }
    EXPECT_FALSE(config.Enabled);

    // The second upgrade's cost row writes into the live list; after the list shrank it writes nothing.
    DebugPanelFloatEditor* cost = nullptr;
    int costs = 0;
    for (const Engine::Transform* child : editor.transform().children()) {
        // The title is tested before costs is raised, so other float rows are not counted. Three
        // rows are titled cost, those of upgrades[0], upgrades[1] and upgrade in this order, and
        // the second is the one wanted.
        if (auto* row = child->gameObject().GetComponent<DebugPanelFloatEditor>();
            row != nullptr && row->title->text == "cost" && ++costs == 2)
            cost = row;
    }
    ASSERT_NE(cost, nullptr);
    cost->set(9.0f);
    EXPECT_EQ(config.upgrades[1].cost, 9.0f);
    // Element 1 is gone now, but its row still stands. The row therefore has to look the element
    // up and check the list's size at each use; an address kept from when it was built would point
    // at a destroyed element.
    config.upgrades.resize(1);
    cost->set(3.0f);
    EXPECT_EQ(cost->get(), 0.0f) << "a row whose element is gone reads as zero";
    EXPECT_EQ(config.upgrades.size(), 1u);

    cost->title->text = "changed";
    // Written past SetSpeed and past the editor, so the row can show 4 only if Show calls the
    // getter again.
    config.speedValue = 4.0f;
    editor.Show();
    EXPECT_THAT(Rows(editor.transform()), testing::Contains("float speed @5 = 4")) << "a property is re-read";

    // A rebuild fills the rows again: each writes its own new member, once.
    editor.UpdateView();
    int edits = 0;
    for (const Engine::Transform* child : editor.transform().children()) {
        auto* row = child->gameObject().GetComponent<DebugPanelIntEditor>();
        if (row == nullptr || !child->gameObject().activeSelf() || row->title->text != "MaxFruits") continue;
        // Added beside the row's own listener. Each active MaxFruits row would take the text and
        // count, so edits would be 2 if the rebuild had left an old row active.
        row->input->onEndEdit.AddListener([&edits](const std::string&) { ++edits; });
        row->input->ActivateInputField();
        row->input->SetText("8");
        row->input->DeactivateInputField();
    }
    EXPECT_EQ(config.MaxFruits, 8);
    EXPECT_EQ(edits, 1) << "one MaxFruits row after the rebuild";
}

// A row's setter destroys the row at once. Faults caught: the freed row read afterwards to show
// the value again, and its setter freed while it ran.
TEST(DebugPanelConfigEditor, ARowDestroyedByItsOwnSetterIsNotShownAgain) {
    for (const bool isBoolRow : {false, true}) {
        SCOPED_TRACE(isBoolRow ? "a toggle row" : "a number row");
        ConfigScene scene;
        Engine::RectTransform& rect = TestSupport::MakeRect("Row", scene.canvas.rectTransform());
        const Engine::Handle<Engine::GameObject> rowObject(&rect.gameObject());
        int sets = 0;
        // The count goes up before the destroy, because the row that holds this setter is gone
        // afterwards. The references captured here point at locals of the test, which outlive the
        // row.
        const auto destroyRow = [&scene, &sets, rowObject] {
            ++sets;
            scene.engine.runtime().DestroyImmediate(rowObject.Get());
        };
        if (isBoolRow) {
            auto& row = rect.gameObject().AddComponent<DebugPanelBoolEditor>();
            row.title = &ConfigScene::Title(rect);
            Engine::Toggle& toggle =
                TestSupport::MakeImageRect("Toggle", rect).gameObject().AddComponent<Engine::Toggle>();
            row.toggle = &toggle;
            row.Init(
                "Enabled", 0, [] { return false; }, [destroyRow](bool) { destroyRow(); });
            // The getter answers false, so switching on is a change and runs the setter.
            toggle.SetIsOn(true);
        } else {
            auto& row = rect.gameObject().AddComponent<DebugPanelIntEditor>();
            row.title = &ConfigScene::Title(rect);
            Engine::InputField& input =
                TestSupport::MakeImageRect("Input", rect).gameObject().AddComponent<Engine::InputField>();
            row.input = &input;
            row.Init(
                "MaxFruits", 0, [] { return 3; }, [destroyRow](int) { destroyRow(); });
            // The text is in place before the field is activated here; ending the edit must still
            // hand it to the setter.
            input.SetText("5");
            input.ActivateInputField();
            input.DeactivateInputField();
        }
        EXPECT_EQ(sets, 1);
        EXPECT_FALSE(rowObject);
    }
}

TEST(DebugPanelConfigEditor, AGoneConfigGivesAnEmptyEditor) {
    ConfigScene scene;
    ConfigEditorFromComponent& editor = scene.MakeEditor(nullptr);
    EXPECT_TRUE(Rows(editor.transform()).empty());
}

// The Config page with its tab view, as the page template holds it.
struct ConfigPageScene : ConfigScene {
    Engine::GameObject& pageObject = TestSupport::MakeRect("ConfigPage", canvas.rectTransform()).gameObject();
    ConfigDebugView* page = nullptr;
    HalvernTools::TabView* tabs = nullptr;

    void Build() {
        // Inactive until the tabs, both templates and the parent are set; the last line of Build
        // switches the wired page on.
        pageObject.SetActive(false);
        tabs =
            &TestSupport::MakeRect("Tabs", pageObject.transform()).gameObject().AddComponent<HalvernTools::TabView>();
        Engine::RectTransform& buttonRect = TestSupport::MakeImageRect("TabButton", templatesObject.transform());
        Engine::Button& button = buttonRect.gameObject().AddComponent<Engine::Button>();
        // The tests read a tab's caption from the label below its button, so the template needs
        // one.
        TestSupport::MakeRect("Caption", buttonRect).gameObject().AddComponent<Engine::Label>();
        Engine::GameObject& editorObject =
            TestSupport::MakeRect("EditorTemplate", templatesObject.transform()).gameObject();
        auto& editorTemplate = editorObject.AddComponent<ConfigEditorFromComponent>();
        editorTemplate.templates = &templates;
        page = &pageObject.AddComponent<ConfigDebugView>();
        page->tabsView = tabs;
        page->tabButtonTemplate = &button;
        page->tabTemplate = &editorTemplate;
        page->tabsParent = &TestSupport::MakeRect("TabsParent", pageObject.transform());
        pageObject.SetActive(true);
    }
};

TEST(ConfigDebugView, OneSubTabPerConfigSortedByNameAndClass) {
    ConfigPageScene scene;
    // Made in an order that is not the sorted one, with the SimpleConfig Trees before the
    // EveryKindConfig Trees, so keeping the order of creation would fail.
    scene.MakeConfig<SimpleConfig>("Trees");
    scene.MakeConfig<EveryKindConfig>("Trees");
    scene.MakeConfig<SimpleConfig>("Alpha");
    scene.Build();
    std::vector<std::string> captions;
    for (const auto& button : scene.tabs->tabButtons)
        captions.push_back(button->gameObject().GetComponentInChildren<Engine::Label>()->text);
    EXPECT_THAT(captions, testing::ElementsAre("Alpha", "Trees", "Trees"));
    ASSERT_EQ(scene.page->configEditors.size(), 3u);
    // Equal names are settled by the class name in parentheses: EveryKindConfig comes before
    // SimpleConfig.
    EXPECT_EQ(ConfigDebugView::SortText(*scene.page->configEditors[1]->config), "Trees (ConfigTests.EveryKindConfig)");
    EXPECT_THAT(Rows(scene.page->configEditors[0]->transform()),
                testing::ElementsAre("int MaxFruits @5 = 10", "float Upgrade_Time @5 = 2"));
    EXPECT_EQ(ConfigDebugView::instance(), scene.page);
}

TEST(ConfigDebugView, SubTabsAndTheRegistryFollowTheTextOrderNotTheBytes) {
    ConfigPageScene scene;
    for (const char* name : {"cherry", "Banana", "Item2", "Apple", "apple", "Item10", "_tools"}) {
        scene.MakeConfig<SimpleConfig>(name);
    }
    scene.Build();
    // Byte order would give Apple, Banana, Item10, Item2, _tools, apple, cherry. Text order puts
    // the underscore first, takes letters without regard to case and lets lower case win a tie, as
    // with apple and Apple. Digits are compared one by one, so Item10 stands before Item2.
    const std::vector<std::string> expected{"_tools", "apple", "Apple", "Banana", "cherry", "Item10", "Item2"};
    std::vector<std::string> captions;
    for (const auto& button : scene.tabs->tabButtons)
        captions.push_back(button->gameObject().GetComponentInChildren<Engine::Label>()->text);
    EXPECT_EQ(captions, expected);
    std::vector<std::string> registry;
    for (const auto& config : HalvernTools::BalanceSettingsBase::instances())
        registry.push_back(config->gameObject().name());
    EXPECT_EQ(registry, expected) << "sorted in place";
}

TEST(ConfigDebugView, AnImportRefreshesTheShownValuesWithoutRebuildingRows) {
    ConfigPageScene scene;
    auto& kinds = scene.MakeConfig<EveryKindConfig>("Kinds");
    auto& simple = scene.MakeConfig<SimpleConfig>("Simple");
    kinds.Upgrade_Time = 0.1f;   // a value whose shortest text has many digits as a double
    // Gives the export a real list, so that the import has to make it again after the pointer is
    // reset below.
    kinds.missingList = std::make_shared<std::vector<int>>(std::vector<int>{7});
    scene.Build();
    const std::string text = ConfigExportImport::Export();
    // Keeps the addresses of the row transforms; comparing them later shows whether the same rows
    // are still there. Editor 0 belongs to Kinds, which sorts before Simple.
    const std::vector<Engine::Transform*> rowsBefore = scene.page->configEditors[0]->transform().children();

    kinds.MaxFruits = 99;
    kinds.Upgrade_Time = 7.0f;
    kinds.missingList.reset();
    simple.MaxFruits = -1;
    // Brings the 99 into the rows first. Otherwise the row could still show 3 from the build, and
    // the last check would prove nothing.
    scene.page->UpdateConfigValuesView();
    EXPECT_THAT(Rows(scene.page->configEditors[0]->transform()), testing::Contains("int MaxFruits @5 = 99"));

    // No refresh is called after this; the page has to take up the new values as part of the
    // import.
    ConfigExportImport::Import(text);
    EXPECT_EQ(ConfigExportImport::Export(), text) << "export and import round-trip bit for bit";
    // 0.1f is about 0.1000000015 as a double, so the exported text has to carry enough digits to
    // give back the very same float, while the row shows plain 0.1.
    EXPECT_EQ(kinds.Upgrade_Time, 0.1f);
    EXPECT_EQ(simple.MaxFruits, 10);
    EXPECT_EQ(scene.page->configEditors[0]->transform().children(), rowsBefore) << "the rows are not rebuilt";
    EXPECT_THAT(Rows(scene.page->configEditors[0]->transform()),
                testing::IsSupersetOf({"int MaxFruits @5 = 3", "float Upgrade_Time @5 = 0.1"}));
}

}  // namespace
