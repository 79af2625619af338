/*
 * Exercises balance configs as text: export writes a name line, a one-line JSON body and a blank
 * line per config, and import hands such records back to the configs by position. Each test starts
 * an engine that knows the config classes declared here, then adds configs as components, which
 * enters them in a shared list. Export, import, file, clipboard and start-up loading all work from
 * that list. Start-up loading happens while configs are being added, so a test that wants it must
 * write the file first.
 */
#include "foundation/ConfigExportImport.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Registration.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Font.h"
#include "foundation/BalanceSettings.h"
#include "foundation/BuildMode.h"
#include "foundation/Errors.h"
#include "foundation/FoundationTypes.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using namespace HalvernTools;
using TestSupport::EngineFixture;
using TestSupport::LogCapture;

// x starts at 1 and the test records mostly carry other numbers, so a value still at 1 after an
// import shows that no record reached this config.
class ACfg final : public BalanceSettings<ACfg> {
public:
    int x = 1;
};
class BCfg final : public BalanceSettings<BCfg> {
public:
    int x = 1;
};
// The location interface is what sets this class apart: its configs enter the shared list, but
// export leaves them out and the start-up import does not count them.
class LocCfg final : public BalanceSettings<LocCfg>, public ILocationBalanceSettings {
public:
    int y = 3;
};
// Mixes the value kinds a record can carry with one object reference. float and double are both
// present because each has its own precision to survive the trip through text.
class MixedCfg final : public BalanceSettings<MixedCfg> {
public:
    float speed = 2.5f;
    double price = 0.1;
    bool enabled = true;
    std::string title = "tree";
    std::vector<float> levels{0.1f, 0.2f};
    // A reference to a scene object, which is neither exported nor imported. Tests set it to prove
    // that an import leaves it as it was.
    Engine::Handle<Engine::GameObject> target;
};
// A config with a number and a field of every asset kind.
class AssetCfg final : public BalanceSettings<AssetCfg> {
public:
    int amount = 1;
    Engine::Handle<Engine::Sprite> picture;
    Engine::Handle<Engine::Font> font;
    Engine::Handle<Engine::AnimationClip> clip;
    Engine::Handle<Engine::AudioClip> sound;
    Engine::Handle<Engine::Material> material;
    Engine::Handle<Engine::RuntimeAnimatorController> animator;
};
// Six classes registered under short names that sort differently by bytes and by text order.
template <int N>
class OrderCfg final : public BalanceSettings<OrderCfg<N>> {};

// The first string of each class is the name that heads its record and decides its place in the
// export. The names given to Field are the JSON keys, so the texts in the tests must match them.
void RegisterTestConfigs(Engine::TypeRegistry& registry) {
    RegisterFoundationTypes(registry);
    registry.Class<ACfg, BalanceSettingsBase>("ACfg", "Tests.ACfg").Field("x", &ACfg::x);
    registry.Class<BCfg, BalanceSettingsBase>("BCfg", "Tests.BCfg").Field("x", &BCfg::x);
    registry.Class<LocCfg, BalanceSettingsBase>("LocCfg", "Tests.LocCfg")
        .Implements<ILocationBalanceSettings>()
        .Field("y", &LocCfg::y);
    registry.Class<MixedCfg, BalanceSettingsBase>("MixedCfg", "Tests.MixedCfg")
        .Field("speed", &MixedCfg::speed)
        .Field("price", &MixedCfg::price)
        .Field("enabled", &MixedCfg::enabled)
        .Field("title", &MixedCfg::title)
        .Field("levels", &MixedCfg::levels)
        .Field("target", &MixedCfg::target);
    registry.Class<AssetCfg, BalanceSettingsBase>("AssetCfg", "Tests.AssetCfg")
        .Field("amount", &AssetCfg::amount)
        .Field("picture", &AssetCfg::picture)
        .Field("font", &AssetCfg::font)
        .Field("clip", &AssetCfg::clip)
        .Field("sound", &AssetCfg::sound)
        .Field("material", &AssetCfg::material)
        .Field("animator", &AssetCfg::animator);
    registry.Class<OrderCfg<0>, BalanceSettingsBase>("Zed", "Tests.Zed");
    registry.Class<OrderCfg<1>, BalanceSettingsBase>("apple", "Tests.apple");
    registry.Class<OrderCfg<2>, BalanceSettingsBase>("Banana", "Tests.Banana");
    registry.Class<OrderCfg<3>, BalanceSettingsBase>("_under", "Tests._under");
    registry.Class<OrderCfg<4>, BalanceSettingsBase>("Item2", "Tests.Item2");
    registry.Class<OrderCfg<5>, BalanceSettingsBase>("Item10", "Tests.Item10");
}

// The fixture is returned as a temporary, so it is built directly in the caller's variable and is
// not moved on the way.
EngineFixture MakeEngine() {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = RegisterTestConfigs;
    return EngineFixture(std::move(options));
}

// Puts each config on a new object of its own. The object's name is what tabName() later returns,
// which lets the order test tell its configs apart. The reference is good only while that object
// lives.
template <class T>
T& AddConfig(const std::string& name) {
    return Engine::GameObject::Create(name).AddComponent<T>();
}

// An empty result means the write succeeded; otherwise the text shows up in the failure message.
// ASSERT_EQ needs a void function and leaves only this helper, so the calling test carries on
// after a failed write.
void WriteBalanceFile(const std::string& text) {
    ASSERT_EQ(Engine::Files::WriteAtomically(ConfigExportImport::path(), text), "");
}

// The exact export of one ACfg and one BCfg that still hold their defaults. The blank line after
// the last record belongs to the format, and GetConfigsCount relies on it to arrive at 2.
constexpr const char* twoRecords = "ACfg:\n{\"x\":1}\n\nBCfg:\n{\"x\":1}\n\n";

TEST(ConfigExportImport, ExportWritesRecordsInClassNameOrderWithoutLocationConfigs) {
    EngineFixture engine = MakeEngine();
    AddConfig<BCfg>("B");
    AddConfig<LocCfg>("Loc");
    AddConfig<ACfg>("A");
    // B was created before A, yet A comes first: the order follows the class names, not the order
    // of creation.
    EXPECT_EQ(ConfigExportImport::Export(), twoRecords);
    EXPECT_EQ(ConfigExportImport::GetConfigsCount(ConfigExportImport::Export()), 2);
    EXPECT_EQ(BalanceSettingsBase::instances().size(), 3u) << "the registry keeps location configs";
}

TEST(ConfigExportImport, RecordOrderComparesTextNotBytes) {
    EngineFixture engine = MakeEngine();
    AddConfig<OrderCfg<0>>("0");
    AddConfig<OrderCfg<1>>("1");
    AddConfig<OrderCfg<2>>("2");
    AddConfig<OrderCfg<3>>("3");
    AddConfig<OrderCfg<4>>("4");
    AddConfig<OrderCfg<5>>("5");
    std::vector<std::string> names;
    for (const BalanceSettingsBase* config : ConfigExportImport::GetBalanceSettings())
        names.push_back(config->tabName());
    // Text order gives _under, apple, Banana, Item10, Item2, Zed. Byte order would put Banana
    // first and apple last, because capitals and the underscore have lower codes than small
    // letters. Item10 precedes Item2 since digits are compared one by one, not as numbers.
    EXPECT_EQ(names, (std::vector<std::string>{"3", "1", "2", "5", "4", "0"}));
}

TEST(ConfigExportImport, ExportChangeImportRestoresEveryFieldBitForBit) {
    EngineFixture engine = MakeEngine();
    MixedCfg& config = AddConfig<MixedCfg>("Mixed");
    Engine::GameObject& other = Engine::GameObject::Create("Other");
    // Values that a careless number format loses: negative zero differs from zero only in its sign
    // bit, 1e-40f is subnormal, and 16777217 is 2^24 + 1, which a float rounds to 16777216.
    // Infinity and NaN have no JSON number form, yet the body must still parse as JSON.
    const float specials[] = {0.1f,
                              -0.0f,
                              1e-40f,
                              std::numeric_limits<float>::max(),
                              16777217.0f,
                              std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()};
    for (const float value : specials) {
        SCOPED_TRACE(testing::Message() << "speed " << value);
        config.speed = value;
        config.price = 0.30000000000000004;
        config.enabled = false;
        config.title = "line \"one\"\nline two";
        config.levels = {value, 3.3f, -7.0e-30f};
        config.target = &other;
        const std::string text = ConfigExportImport::Export();
        // Cuts out the JSON between the name line and the blank line. In "MixedCfg:" the colon is
        // at index 8, so the body starts at 10, and its length is the index of the blank line
        // minus 8 minus 2.
        const std::string body = text.substr(text.find(":\n") + 2, text.find("\n\n") - text.find(":\n") - 2);
        EXPECT_EQ(body.find('\n'), std::string::npos) << "one line";
        // With exceptions switched off, the parser returns a discarded value for bad JSON instead
        // of throwing.
        EXPECT_FALSE(nlohmann::json::parse(body, nullptr, false).is_discarded()) << "valid JSON: " << body;

        // Every exported field gets a different value first, so a field that the import skipped
        // cannot pass by still holding the right one. The target is left alone, as the text has
        // nothing to restore it from.
        config.speed = 9.0f;
        config.price = 9.0;
        config.enabled = true;
        config.title = "changed";
        config.levels = {};
        ConfigExportImport::Import(text);
        // NaN is unequal to itself, so only its kind is checked. The other values are compared by
        // bits, because == would accept 0.0f in place of -0.0f.
        if (std::isnan(value)) {
            EXPECT_TRUE(std::isnan(config.speed));
        } else {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(config.speed), std::bit_cast<std::uint32_t>(value));
        }
        EXPECT_EQ(std::bit_cast<std::uint64_t>(config.price), std::bit_cast<std::uint64_t>(0.30000000000000004));
        EXPECT_FALSE(config.enabled);
        EXPECT_EQ(config.title, "line \"one\"\nline two");
        ASSERT_EQ(config.levels.size(), 3u);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(config.levels[2]), std::bit_cast<std::uint32_t>(-7.0e-30f));
        EXPECT_EQ(config.target.Get(), &other) << "references are not in the text and stay";
        EXPECT_EQ(text.find("target"), std::string::npos);
    }
}

TEST(ConfigExportImport, ImportGoesByPositionAndStopsWithALogLineAtTheFirstBadRecord) {
    struct Case {
        const char* name;
        std::string text;
        int a;
        int b;
        // The number of error lines expected. It is never above 1, because the import stops at the
        // first record it cannot use.
        std::size_t errors;
    };
    // Bodies go to the configs in export order, whatever the name lines say: with the names
    // swapped, the first body still sets ACfg to 5 and the second sets BCfg to 7. Records applied
    // before a bad one are not rolled back, so in "not JSON" A keeps its new 5 while B stays at 1.
    // A bad first record leaves both at 1, even when the second is well formed. Keys missing from
    // a body leave their fields as they were.
    const Case cases[] = {
        {"plain", "ACfg:\n{\"x\":5}\n\nBCfg:\n{\"x\":7}\n\n", 5, 7, 0},
        {"names swapped", "BCfg:\n{\"x\":5}\n\nACfg:\n{\"x\":7}\n\n", 5, 7, 0},
        {"CR LF", "ACfg:\r\n{\"x\":5}\r\n\r\nBCfg:\r\n{\"x\":7}\r\n\r\n", 5, 7, 0},
        {"no final line feeds", "ACfg:\n{\"x\":5}\n\nBCfg:\n{\"x\":7}", 5, 7, 0},
        {"fields not named keep their values", "ACfg:\n{}\n\nBCfg:\n{\"x\":7}\n\n", 1, 7, 0},
        {"text left over is ignored", "ACfg:\n{\"x\":5}\n\nBCfg:\n{\"x\":7}\n\nCCfg:\n{\"x\":9}\n\n", 5, 7, 0},
        {"fewer records than configs", "ACfg:\n{\"x\":5}\n\n", 5, 1, 1},
        {"starts with a blank line", "\n\nACfg:\n{\"x\":5}\n\nBCfg:\n{\"x\":7}\n\n", 1, 1, 1},
        {"no name line", "ACfg {\"x\":5}\n\nBCfg:\n{\"x\":7}\n\n", 1, 1, 1},
        {"empty body", "ACfg:\n\nBCfg:\n{\"x\":7}\n\n", 1, 1, 1},
        {"not JSON", "ACfg:\n{\"x\":5}\n\nBCfg:\n{\"x\":\n\n", 5, 1, 1},
        {"not an object", "ACfg:\n[5]\n\nBCfg:\n{\"x\":7}\n\n", 1, 1, 1},
        {"wrong value type", "ACfg:\n{\"x\":\"five\"}\n\nBCfg:\n{\"x\":7}\n\n", 1, 1, 1},
        {"out of range", "ACfg:\n{\"x\":5e20}\n\nBCfg:\n{\"x\":7}\n\n", 1, 1, 1},
        {"only blank lines", "\n\n\n\n", 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine per case brings both configs back to 1; values left from the case before
        // would hide a record that was not applied.
        EngineFixture engine = MakeEngine();
        ACfg& a = AddConfig<ACfg>("A");
        BCfg& b = AddConfig<BCfg>("B");
        LogCapture log;
        ConfigExportImport::Import(c.text);
        EXPECT_EQ(a.x, c.a);
        EXPECT_EQ(b.x, c.b);
        EXPECT_EQ(log.Errors().size(), c.errors);
        if (c.errors > 0) {
            EXPECT_TRUE(log.Contains("ConfigExportImport"));
        }
    }
    EngineFixture engine = MakeEngine();
    LogCapture log;
    ConfigExportImport::Import(std::nullopt);
    ConfigExportImport::Import("");
    EXPECT_TRUE(log.Entries().empty()) << "no text is no error";
}

// One asset of every kind, made in code under one name, so that a field can name it.
struct Assets {
    // The material and the controller are built without a name, so they get it afterwards. The
    // name matters because it is how a record points at an asset.
    explicit Assets(const std::string& name)
        : sprite(std::make_unique<Engine::Sprite>(name, Engine::Vector2{8.0f, 8.0f})),
          font(std::make_unique<Engine::Font>(name)),
          clip(std::make_unique<Engine::AnimationClip>(name, 1.0f)),
          sound(std::make_unique<Engine::AudioClip>(name)),
          material(std::make_unique<Engine::Material>()),
          animator(std::make_unique<Engine::RuntimeAnimatorController>()) {
        material->SetName(name);
        animator->SetName(name);
    }
    // Hands out raw pointers while this struct keeps ownership, so it has to stay in scope for as
    // long as the config's fields are compared with its assets.
    void AssignTo(AssetCfg& config) const {
        config.picture = sprite.get();
        config.font = font.get();
        config.clip = clip.get();
        config.sound = sound.get();
        config.material = material.get();
        config.animator = animator.get();
    }
    std::unique_ptr<Engine::Sprite> sprite;
    std::unique_ptr<Engine::Font> font;
    std::unique_ptr<Engine::AnimationClip> clip;
    std::unique_ptr<Engine::AudioClip> sound;
    std::unique_ptr<Engine::Material> material;
    std::unique_ptr<Engine::RuntimeAnimatorController> animator;
};

// The asset fields of a config, in declaration order.
std::vector<const Engine::Object*> AssetsOf(const AssetCfg& config) {
    return {config.picture.Get(), config.font.Get(),     config.clip.Get(),
            config.sound.Get(),   config.material.Get(), config.animator.Get()};
}

// The valid amount comes before the wrong field in the text. That it stays 1 shows the whole
// record is checked before anything is written. Each of the six fields is tried with an unknown
// name, a number, an object and a boolean.
TEST(ConfigExportImport, ARecordWithAWrongAssetValueKeepsEveryOldValue) {
    const char* fields[] = {"picture", "font", "clip", "sound", "material", "animator"};
    const char* wrongValues[] = {"\"Nowhere\"", "5", "{}", "true"};
    for (std::size_t f = 0; f < std::size(fields); ++f) {
        for (const char* wrong : wrongValues) {
            SCOPED_TRACE(testing::Message() << fields[f] << " given as " << wrong);
            EngineFixture engine = MakeEngine();
            const Assets kept("Kept");
            AssetCfg& config = AddConfig<AssetCfg>("Assets");
            kept.AssignTo(config);
            const std::vector<const Engine::Object*> before = AssetsOf(config);
            LogCapture log;
            ConfigExportImport::Import("AssetCfg:\n{\"amount\":5,\"" + std::string(fields[f]) + "\":" + wrong +
                                       "}\n\n");
            EXPECT_EQ(config.amount, 1) << "the record is refused whole";
            EXPECT_EQ(AssetsOf(config), before);
            ASSERT_EQ(log.Errors().size(), 1u) << testing::PrintToString(log.Errors());
            // The message gives the record's position counted from 0, its class and the field, so
            // that someone editing the text by hand can find the place.
            EXPECT_THAT(log.Errors()[0],
                        testing::HasSubstr("record 0 (AssetCfg) field '" + std::string(fields[f]) + "'"));
        }
    }

    // Names of assets that exist, and null, apply with the rest of the record.
    EngineFixture engine = MakeEngine();
    const Assets kept("Kept");
    const Assets other("Other");
    AssetCfg& config = AddConfig<AssetCfg>("Assets");
    kept.AssignTo(config);
    LogCapture log;
    // Six assets share the name Other, one of each kind, so the type of the field has to pick the
    // right one. null is a valid value here and empties the animator field, unlike the wrong
    // values above.
    ConfigExportImport::Import(
        "AssetCfg:\n{\"amount\":5,\"picture\":\"Other\",\"font\":\"Other\",\"clip\":\"Other\",\"sound\":\"Other\","
        "\"material\":\"Other\",\"animator\":null}\n\n");
    EXPECT_EQ(config.amount, 5);
    EXPECT_EQ(AssetsOf(config),
              (std::vector<const Engine::Object*>{other.sprite.get(), other.font.get(), other.clip.get(),
                                                  other.sound.get(), other.material.get(), nullptr}));
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

// Object references have no meaning outside the run that exported them: whatever a hand-edited or
// foreign text gives for one, the reference stays and the rest of the record applies, with a
// warning that names the field.
TEST(ConfigExportImport, AReferenceNamedInATextIsNeverRead) {
    // The telling values are null, which would clear the reference if it were read, and "Other",
    // which names an object that does exist. Neither may cause an error, or speed and title would
    // not be applied.
    const char* values[] = {"null", "3", "{\"ref\":1}", "\"Other\"", "[]"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        EngineFixture engine = MakeEngine();
        MixedCfg& config = AddConfig<MixedCfg>("Mixed");
        Engine::GameObject& other = Engine::GameObject::Create("Other");
        config.target = &other;
        LogCapture log;
        ConfigExportImport::Import("MixedCfg:\n{\"speed\":4,\"target\":" + std::string(value) +
                                   ",\"title\":\"new\"}\n\n");
        EXPECT_EQ(config.target.Get(), &other);
        EXPECT_EQ(config.speed, 4.0f);
        EXPECT_EQ(config.title, "new");
        EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
        EXPECT_THAT(log.Warnings(),
                    testing::ElementsAre("ConfigExportImport: record 0 (MixedCfg): the field 'target' refers "
                                         "to an object; a balance text never sets references, it keeps "
                                         "its value"));
    }
}

TEST(ConfigExportImport, UnknownKeysAreSkippedWithAWarningAtStartUpAndOnTheLoadButton) {
    struct Case {
        const char* name;
        std::string file;
        int a;
        int b;
        std::vector<std::string> skipped;   // the keys the warnings name, in order
    };
    // An unknown key costs a warning, not the record: in the first case oldX is skipped and x
    // still becomes 5. A record with unknown keys only changes nothing in A, which stays at 1, but
    // it does not stop the import, so B still gets 7.
    const Case cases[] = {
        {"a renamed field in the first record", "ACfg:\n{\"oldX\":3,\"x\":5}\n\nBCfg:\n{\"x\":7}\n\n", 5, 7, {"oldX"}},
        {"removed fields in the last record",
         "ACfg:\n{\"x\":5}\n\nBCfg:\n{\"x\":7,\"gone\":true,\"more\":[1]}\n\n",
         5,
         7,
         {"gone", "more"}},
        {"a record of unknown keys only", "ACfg:\n{\"y\":5}\n\nBCfg:\n{\"x\":7}\n\n", 1, 7, {"y"}},
    };
    enum class Path { StartUp, LoadButton };
    for (const Case& c : cases) {
        for (const Path path : {Path::StartUp, Path::LoadButton}) {
            SCOPED_TRACE(testing::Message() << c.name << (path == Path::StartUp ? ", at start-up" : ", load button"));
            EngineFixture engine = MakeEngine();
            // Capturing has to begin before the configs are added, because on the start-up path
            // the import, with its warnings, runs inside AddConfig.
            LogCapture log;
            // The moment of writing selects the path. A file present before the configs are added
            // is imported when the second one registers. Written after both exist, it has missed
            // that moment, and only the button handler reads it.
            if (path == Path::StartUp) WriteBalanceFile(c.file);
            ACfg& a = AddConfig<ACfg>("A");
            BCfg& b = AddConfig<BCfg>("B");
            if (path == Path::LoadButton) {
                WriteBalanceFile(c.file);
                Engine::GameObject::Create("Buttons").AddComponent<ConfigExportImport>().OnLoadPressed();
            }
            EXPECT_EQ(a.x, c.a);
            EXPECT_EQ(b.x, c.b);
            EXPECT_TRUE(log.Errors().empty());
            const std::vector<std::string> warnings = log.Warnings();
            ASSERT_EQ(warnings.size(), c.skipped.size());
            // One warning per skipped key, in the order of the text: gone comes before more.
            for (std::size_t i = 0; i < warnings.size(); ++i) {
                EXPECT_THAT(warnings[i], testing::HasSubstr("ConfigExportImport"));
                EXPECT_THAT(warnings[i], testing::HasSubstr("'" + c.skipped[i] + "'"));
            }
        }
    }
}

TEST(ConfigExportImport, ConfigsCountCountsOverlappingDoubleLineFeeds) {
    struct Case {
        std::optional<std::string> text;
        int count;
    };
    // Each position where two line feeds meet counts, so three in a row hold two pairs, at 0 and
    // at 1. No text and empty text both give -1, which keeps them apart from text with zero
    // records. With CR LF a carriage return stands between the line feeds, so no pair is found and
    // the count is 0.
    const Case cases[] = {{std::nullopt, -1},      {"", -1},       {"a", 0}, {"\n\n", 1}, {"\n\n\n", 2},
                          {"a:\r\n{}\r\n\r\n", 0}, {twoRecords, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("<none>"));
        EXPECT_EQ(ConfigExportImport::GetConfigsCount(c.text), c.count);
    }
}

TEST(BalanceSettings, StartUpImportRunsWhenTheLastExportedConfigRegisters) {
    EngineFixture engine = MakeEngine();
    WriteBalanceFile("ACfg:\n{\"x\":5}\n\nBCfg:\n{\"x\":7}\n\n");
    ACfg& a = AddConfig<ACfg>("A");
    EXPECT_EQ(a.x, 1) << "one config registered, two records";
    AddConfig<LocCfg>("Loc");
    EXPECT_EQ(a.x, 1) << "location configs do not count";
    // This makes two exported configs for two records, and the import runs within the call. It
    // sets A as well, although A registered earlier.
    BCfg& b = AddConfig<BCfg>("B");
    EXPECT_EQ(a.x, 5);
    EXPECT_EQ(b.x, 7);
}

TEST(BalanceSettings, StartUpImportSkipsFilesOfAnotherCountCrLfFilesAndReleaseBuilds) {
    struct Case {
        const char* name;
        std::string file;
        bool release;
    };
    // Each case stops the start-up import for its own reason. Three records never match two
    // configs, and the CR LF file counts as 0 records although a direct import accepts such text.
    // The last file would match, so only the release mode holds it back.
    const Case cases[] = {
        {"three records", "ACfg:\n{\"x\":5}\n\nBCfg:\n{\"x\":7}\n\nCCfg:\n{\"x\":9}\n\n", false},
        {"CR LF counts no records", "ACfg:\r\n{\"x\":5}\r\n\r\nBCfg:\r\n{\"x\":7}\r\n\r\n", false},
        {"release build", "ACfg:\n{\"x\":5}\n\nBCfg:\n{\"x\":7}\n\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineFixture engine = MakeEngine();
        // The mode has to be set before the configs are added, since adding the second one is what
        // would start the import.
        if (c.release) BuildModeSettings::instance()._mode = BuildModeType::Release;
        WriteBalanceFile(c.file);
        ACfg& a = AddConfig<ACfg>("A");
        BCfg& b = AddConfig<BCfg>("B");
        EXPECT_EQ(a.x, 1);
        EXPECT_EQ(b.x, 1);
    }
}

TEST(BalanceSettings, RegistryFollowsTheConfigsLifetimes) {
    EngineFixture engine = MakeEngine();
    ACfg& first = AddConfig<ACfg>("First");
    BCfg& b = AddConfig<BCfg>("B");
    ACfg& second = AddConfig<ACfg>("Second");
    EXPECT_EQ(ACfg::instance(), &second) << "the config of a class created last";
    ASSERT_EQ(BalanceSettingsBase::instances().size(), 3u);
    // This list keeps the order of creation; only the export sorts by class name.
    EXPECT_EQ(BalanceSettingsBase::instances()[0].Get(), &first);
    EXPECT_EQ(BalanceSettingsBase::instances()[1].Get(), &b);
    engine.runtime().Destroy(&second.gameObject());
    // The checks wait for a stepped frame, after which the destroyed config has left the list.
    engine.StepFrame();
    EXPECT_EQ(BalanceSettingsBase::instances().size(), 2u);
    // The first ACfg is still alive here, but instance() does not fall back to it. Code that uses
    // instance() must therefore cope with null even while a config of the class exists.
    EXPECT_EQ(ACfg::instance(), nullptr) << "not cleared, but a destroyed config reads as absent";
    EXPECT_EQ(ConfigExportImport::Export(), twoRecords);
}

TEST(ConfigExportImport, SaveLoadCopyPasteAndClear) {
    EngineFixture engine = MakeEngine();
    ACfg& a = AddConfig<ACfg>("A");
    BCfg& b = AddConfig<BCfg>("B");
    EXPECT_FALSE(ConfigExportImport::saveExists());
    // A missing file reads as no value, not as empty text and not as an error.
    EXPECT_EQ(ConfigExportImport::TryReadFile(), std::nullopt);
    a.x = 11;
    ConfigExportImport::Save();
    EXPECT_TRUE(ConfigExportImport::saveExists());
    EXPECT_EQ(ConfigExportImport::TryReadFile(), "ACfg:\n{\"x\":11}\n\nBCfg:\n{\"x\":1}\n\n");
    // Spoils the value in memory, so that the 11 below can only come from the file.
    a.x = 0;
    ConfigExportImport::Load();
    EXPECT_EQ(a.x, 11);

    // The saved file still holds 1 for B, so the 22 that returns after Paste must have come
    // through the clipboard.
    b.x = 22;
    ConfigExportImport::Copy();
    EXPECT_EQ(Engine::Clipboard::GetText(), "ACfg:\n{\"x\":11}\n\nBCfg:\n{\"x\":22}\n\n");
    b.x = 0;
    ConfigExportImport::Paste();
    EXPECT_EQ(b.x, 22);

    ConfigExportImport::ClearSave();
    EXPECT_FALSE(ConfigExportImport::saveExists());
    ConfigExportImport::ClearSave();   // no file is no failure
}

TEST(ConfigExportImport, AFailedSaveThrowsAndKeepsTheOldFile) {
    EngineFixture engine = MakeEngine();
    AddConfig<ACfg>("A").x = 3;
    AddConfig<BCfg>("B");
    ConfigExportImport::Save();
    ACfg::instance()->x = 4;
    // Makes the write break off after 5 bytes, well inside the first record. The old file must
    // survive whole, with A at 3 and not the 4 that was being saved.
    Engine::Files::SetFailAfterBytesForTests(5);
    EXPECT_THROW(ConfigExportImport::Save(), ToolkitError);
    // A negative count switches the forced failure off again. The setting is static, so leaving it
    // on would reach into later writes.
    Engine::Files::SetFailAfterBytesForTests(-1);
    EXPECT_EQ(ConfigExportImport::TryReadFile(), "ACfg:\n{\"x\":3}\n\nBCfg:\n{\"x\":1}\n\n");
}

TEST(ConfigExportImport, ViewUpdaterRunsOncePerAppliedConfig) {
    EngineFixture engine = MakeEngine();
    AddConfig<ACfg>("A");
    AddConfig<BCfg>("B");
    int updates = 0;
    ConfigExportImport::SetConfigValuesViewUpdater([&updates] { ++updates; });
    ConfigExportImport::Import(twoRecords);
    EXPECT_EQ(updates, 2);
    LogCapture log;
    // The first record is applied and calls the updater once, raising the count from 2 to 3. The
    // second is refused and does not call it.
    ConfigExportImport::Import("ACfg:\n{\"x\":5}\n\nBCfg:\nbroken\n\n");
    EXPECT_EQ(updates, 3) << "only the config that changed";
    // The updater holds a reference to a local variable of this test. It is replaced by an empty
    // function before that variable goes away, or a later import could call into a dead stack
    // frame.
    ConfigExportImport::SetConfigValuesViewUpdater({});
}

}  // namespace
