/*
 * Tests the settings objects, the preference wrappers and the build description that is put
 * together from them. Settings take their values from JSON assets under Resources and then stay
 * one shared object until a relaunch, so each test writes its assets before it first asks for an
 * instance. The InPrefs wrappers go to PlayerPrefs on each read and write, so changes made behind
 * their back are seen. BuildInfoManager joins the build info, the build mode and an optional cloud
 * manifest into one line, which it works out once per run.
 */
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/reflect/Registration.h"
#include "foundation/BuildMode.h"
#include "foundation/DefinesSettings.h"
#include "foundation/FoundationTypes.h"
#include "foundation/HVNGameRoot.h"
#include "foundation/InPrefs.h"
#include "foundation/SmallBehaviours.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using HalvernTools::BuildModeSettings;
using HalvernTools::DefinesSettings;
using HalvernTools::HVNSettings;

TestSupport::EngineFixtureOptions FoundationOptions() {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = [](Engine::TypeRegistry& registry) { HalvernTools::RegisterFoundationTypes(registry); };
    return options;
}

TEST(SettingsScriptable, DefaultsWhenNoAssetAndTheSameObjectEveryTime) {
    TestSupport::EngineFixture engine(FoundationOptions());
    HVNSettings& settings = HVNSettings::instance();
    EXPECT_FLOAT_EQ(settings.simulatedInternetDelay, 0.5f);
    EXPECT_EQ(&HVNSettings::instance(), &settings);
    settings.simulatedInternetDelay = 2.0f;
    EXPECT_FLOAT_EQ(HVNSettings::instance().simulatedInternetDelay, 2.0f) << "a change is seen by later accesses";
}

TEST(SettingsScriptable, PackagedAssetValuesAndAFreshObjectPerRun) {
    TestSupport::EngineFixture engine(FoundationOptions());
    engine.WriteAsset("Resources/HVNSettings.json", R"({"simulatedInternetDelay": 1.25, "appleAppId": "123"})");
    EXPECT_FLOAT_EQ(HVNSettings::instance().simulatedInternetDelay, 1.25f);
    EXPECT_EQ(HVNSettings::instance().appleAppId, "123");
    HVNSettings::instance().appleAppId = "changed";
    // The relaunch starts a new run with a new settings object, so the test goes through
    // instance() again instead of keeping a reference across it.
    engine.Relaunch();
    EXPECT_EQ(HVNSettings::instance().appleAppId, "123") << "run-time changes are never stored";
}

TEST(SettingsScriptable, WrongTypedAssetValueIsAClearErrorAndDefaultsApply) {
    TestSupport::LogCapture log;
    TestSupport::EngineFixture engine(FoundationOptions());
    engine.WriteAsset("Resources/HVNSettings.json", R"({"simulatedInternetDelay": "slow"})");
    EXPECT_FLOAT_EQ(HVNSettings::instance().simulatedInternetDelay, 0.5f);
    // The message has to name both the settings class and the field, so that whoever edits the
    // asset can find the bad value.
    EXPECT_THAT(log.Errors(), testing::Contains(testing::AllOf(testing::HasSubstr("HVNSettings"),
                                                               testing::HasSubstr("simulatedInternetDelay"))));
}

TEST(SettingsScriptable, FolderNames) {
    TestSupport::EngineFixture engine(FoundationOptions());
    // The plain settings sit directly in the generated folder, while the two classes below add a
    // subfolder of their own.
    EXPECT_EQ(HVNSettings::instance().GeneratedFolderName(), "Assets/HalvernToolsGenerated");
    // The path is the generated folder, then "Resources", then the class name with ".asset".
    EXPECT_EQ(HVNSettings::instance().AssetPath(), "Assets/HalvernToolsGenerated/Resources/HVNSettings.asset");
    EXPECT_EQ(HalvernTools::BuildInfo::instance().GeneratedFolderName(), "Assets/HalvernToolsGenerated/LocalSettings");
    EXPECT_EQ(BuildModeSettings::instance().GeneratedFolderName(), "Assets/HalvernToolsGenerated/BuildMode");
    EXPECT_EQ(BuildModeSettings::instance().ResoucesPath(), "BuildModeSettings");
    // This class gives no resource path at all, where BuildModeSettings gives its class name.
    EXPECT_EQ(HalvernTools::UpdateArtResourcesSettings::instance().ResoucesPath(), std::nullopt);
}

TEST(DefinesSettings, ExistsIsExactAndCaseSensitive) {
    TestSupport::EngineFixture engine(FoundationOptions());
    EXPECT_FALSE(DefinesSettings::Exists("ADS"));
    DefinesSettings::instance().defines = {"ADS", "IAP"};
    EXPECT_TRUE(DefinesSettings::Exists("ADS"));
    EXPECT_FALSE(DefinesSettings::Exists("ads"));
    // "AD" is the start of a listed entry, so this fails if entries are ever searched for a
    // substring instead of compared whole.
    EXPECT_FALSE(DefinesSettings::Exists("AD"));
}

// Cherry is deliberately left out of the registration below, to have a value without a name.
enum class Fruit { Apple = 0, Lemon = 1, Cherry = 7 };

TEST(InPrefs, ReadsAndWritesStraightThroughTheStore) {
    TestSupport::EngineFixtureOptions options = FoundationOptions();
    // This assignment replaces the callback set by FoundationOptions, so the foundation types have
    // to be registered again here.
    options.registerTypes = [](Engine::TypeRegistry& registry) {
        HalvernTools::RegisterFoundationTypes(registry);
        registry.Enum<Fruit>("Fruit", "Tests.Fruit", {{"Apple", Fruit::Apple}, {"Lemon", Fruit::Lemon}});
    };
    TestSupport::EngineFixture engine(options);
    using namespace HalvernTools;

    BoolInPrefs flag("flag", true);
    EXPECT_TRUE(flag.value());
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("flag")) << "reading creates no key";
    // The value equals the default, but writing it still creates the key.
    flag.SetValue(true);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("flag"), 1);
    // With 2 in the store the result is neither the default, which is true, nor the usual
    // "non-zero is true".
    Engine::PlayerPrefs::SetInt("flag", 2);
    EXPECT_FALSE(flag.value()) << "only a stored 1 is true";

    EnumInPrefs<Fruit> fruit("fruit", Fruit::Apple);
    fruit.SetValue(Fruit::Lemon);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("fruit"), "Lemon");
    EXPECT_EQ(fruit.value(), Fruit::Lemon);
    // Cherry has no registered name, so the text is "7", and reading turns that number back into
    // the value.
    fruit.SetValue(Fruit::Cherry);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("fruit"), "7") << "a value without a name is kept as its number";
    EXPECT_EQ(fruit.value(), Fruit::Cherry);
    // This text is neither a registered name nor a number. The read throws instead of quietly
    // returning the default.
    Engine::PlayerPrefs::SetString("fruit", "lemon");
    EXPECT_THROW((void)fruit.value(), HalvernTools::FormatError) << "names are case-sensitive";

    // Two wrappers on one key share one stored value. Their defaults differ but count only while
    // the key is missing, so b reads 3 and not 9.
    IntInPrefs a("shared", 5);
    IntInPrefs b("shared", 9);
    a.SetValue(3);
    EXPECT_EQ(b.value(), 3);
    StringInPrefs text("text", "none");
    EXPECT_EQ(static_cast<std::string>(text), "none");
    FloatInPrefs real("real", 0.25f);
    real.SetValue(1.5f);
    EXPECT_FLOAT_EQ(real.value(), 1.5f);
}

TEST(PlayerPrefs, KeptInAFileAcrossLaunchesAndAWrongTypeReadsTheDefault) {
    TestSupport::EngineFixture engine(FoundationOptions());
    Engine::PlayerPrefs::SetInt("coins", 12);
    Engine::PlayerPrefs::SetFloat("volume", 0.1f);
    Engine::PlayerPrefs::SetString("name", "Pip");
    engine.Relaunch();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("coins"), 12);
    // Compared exactly, not approximately: the file must keep enough digits to give back the very
    // same float.
    EXPECT_EQ(Engine::PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("name"), "Pip");
    // The key holds a text, so an integer read returns the default passed in, here -1; the next
    // line checks the opposite direction.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("name", -1), -1);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("coins", "x"), "x");
}

TEST(PlayerPrefs, MalformedFileIsSetAsideAndTheStoreStartsEmpty) {
    // Declared before the fixture, and so destroyed after it: the folder must exist for as long as
    // the engine uses it.
    TestSupport::TempDir data;
    data.WriteFile("PlayerPrefs.json", "{ not json");
    // Built before the engine, so that an error logged while the engine starts is caught too.
    TestSupport::LogCapture log;
    TestSupport::EngineFixtureOptions options = FoundationOptions();
    options.dataDir = data.Path();
    TestSupport::EngineFixture engine(options);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("anything"));
    EXPECT_THAT(log.Errors(), testing::Contains(testing::HasSubstr("PlayerPrefs")));
    // The unreadable file's content is kept unchanged under a new name, so a player's data could
    // still be recovered by hand.
    EXPECT_EQ(data.ReadFile("PlayerPrefs.json.broken"), "{ not json") << "nothing is lost";
}

TEST(BuildInfo, DescriptionFromAssetAndManifest) {
    struct Case {
        const char* name;
        const char* buildInfoAsset;
        const char* modeAsset;
        const char* manifest;   // nullptr: none
        const char* expected;
    };
    // In the first row, version 1.2 and build 34 give "1.2(34)", mode 2 gives "Release",
    // readyToRelease gives "RTR" in place of "NFR", and the commit hash is cut to its first ten
    // characters. Rows without a mode asset take the build's own mode, here Develop. A manifest
    // replaces the commit and the origin; its build number also replaces a build version of "0"
    // (57 in the third row), while a version of "3" stays although the manifest says 9.
    const Case cases[] = {
        {"the worked example",
         R"({"buildVersion": "34", "commitHash": "0123456789abcdef", "builtFrom": "Cloud#34", "dateString": "05.03.26", "readyToRelease": true})",
         R"({"_mode": 2})", nullptr, "1.2(34)-1-Release-RTR-Android-0123456789-Cloud#34-05.03.26"},
        {"no manifest, develop",
         R"({"buildVersion": "7", "commitHash": "abc", "builtFrom": "Local", "dateString": "01.01.27"})", nullptr,
         nullptr, "1.2(7)-1-Develop-NFR-Android-abc-Local-01.01.27"},
        {"numeric build number", R"({"buildVersion": "0", "dateString": "d"})", nullptr,
         R"({"scmCommitId": "ffffffffffffffffff", "buildNumber": 57})",
         "1.2(57)-1-Develop-NFR-Android-ffffffffff-Cloud#57-d"},
        {"manifest without commit", R"({"buildVersion": "3"})", nullptr, R"({"buildNumber": "9"})",
         "1.2(3)-1-Develop-NFR-Android--Cloud#9-"},
        {"manifest that is not an object", R"({"buildVersion": "3"})", nullptr, R"([1, 2])",
         "1.2(3)-1-Develop-NFR-Android--Cloud#-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        TestSupport::EngineFixture engine(FoundationOptions());
        // Version and platform are part of the text, which is worked out only once, so they must
        // be set before the first buildInfo() call.
        engine.runtime().application().version = "1.2";
        engine.runtime().application().platform = Engine::RuntimePlatform::Android;
        engine.WriteAsset("Resources/BuildInfo.json", c.buildInfoAsset);
        if (c.modeAsset != nullptr) engine.WriteAsset("Resources/BuildModeSettings.json", c.modeAsset);
        if (c.manifest != nullptr) engine.WriteAsset("Resources/CloudBuildManifest.json", c.manifest);
        EXPECT_EQ(HalvernTools::BuildInfoManager::buildInfo(), c.expected);
        // The presence of a manifest decides this, not its content: the row with an array counts
        // as a cloud build too, with nothing after "Cloud#".
        EXPECT_EQ(HalvernTools::BuildInfo::instance().isCloud, c.manifest != nullptr);
        if (c.manifest == nullptr) {
            EXPECT_EQ(HalvernTools::BuildInfo::instance().cloudBuildNumber, "-1");
        }
    }
}

TEST(BuildInfoManager, ManifestDictHoldsEveryValueAsText) {
    using Dict = HalvernTools::BuildInfoManager::ManifestDict;
    struct Case {
        const char* name;
        const char* manifest;   // nullptr: none
        // No value means that there was no usable manifest; an empty dictionary means a valid one
        // without entries. The two must stay distinct.
        std::optional<Dict> expected;
    };
    // The array contains the text "scmBranch" but is no object, so it yields nothing. In the
    // object, the number 57 becomes "57", null keeps its key but has no text, and a nested value
    // is kept as compact JSON without spaces.
    const Case cases[] = {
        {"no manifest", nullptr, std::nullopt},
        {"not an object", R"(["scmBranch", "main"])", std::nullopt},
        {"not JSON", "{ scmBranch", std::nullopt},
        {"texts, a number, a null and a nested value",
         R"({"scmBranch": "main", "buildNumber": 57, "scmCommitId": null, "extra": {"a": [1, true]}})",
         Dict{{"scmBranch", "main"},
              {"buildNumber", "57"},
              {"scmCommitId", std::nullopt},
              {"extra", R"({"a":[1,true]})"}}},
        {"an empty object", "{}", Dict{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::EngineFixture engine(FoundationOptions());
        if (c.manifest != nullptr) engine.WriteAsset("Resources/CloudBuildManifest.json", c.manifest);
        // Asked before anything else of the manager: it reads the manifest first.
        EXPECT_EQ(HalvernTools::BuildInfoManager::GetStringFromManifest("scmBranch"),
                  c.expected && c.expected->count("scmBranch") != 0 ? "main" : "");
        EXPECT_EQ(HalvernTools::BuildInfoManager::manifestDict(), c.expected);
    }
}

TEST(BuildInfo, ReleaseNotReadyLogsItsErrorsOnceAndKeepsTheModeItSaw) {
    TestSupport::LogCapture log;
    TestSupport::EngineFixture engine(FoundationOptions());
    // Mode 2 is Release, and no asset says that the build is ready, which is the combination that
    // gets the release errors logged.
    engine.WriteAsset("Resources/BuildModeSettings.json", R"({"_mode": 2, "releaseErrors": "icon missing"})");
    const std::string first = HalvernTools::BuildInfoManager::buildInfo();
    (void)HalvernTools::BuildInfoManager::buildInfo();
    // ElementsAre allows exactly one error, although buildInfo() has been called twice by now.
    EXPECT_THAT(log.Errors(), testing::ElementsAre("Release check errors exist:\nicon missing"));
    EXPECT_TRUE(HalvernTools::BuildMode::release());
    // The mode is changed behind the finished text: BuildMode follows at once, while the
    // description keeps the mode it was built with.
    BuildModeSettings::instance()._mode = HalvernTools::BuildModeType::Develop;
    EXPECT_TRUE(HalvernTools::BuildMode::develop());
    EXPECT_EQ(HalvernTools::BuildInfoManager::buildInfo(), first) << "computed once per run";
}

TEST(BuildMode, WithoutAnAssetTheBuildsOwnMode) {
    TestSupport::EngineFixture engine(FoundationOptions());
    // Compared with CompiledBuildMode() and not a fixed mode, so the test holds in whichever mode
    // it is built.
    EXPECT_EQ(HalvernTools::BuildMode::type(), HalvernTools::CompiledBuildMode());
}

TEST(UpdateArtResourcesSettings, SetupDoneNeedsTwoRealFolders) {
    TestSupport::EngineFixture engine(FoundationOptions());
    // A separate object and not the shared instance, so it starts from the class defaults and
    // changes nothing for others.
    HalvernTools::UpdateArtResourcesSettings settings;
    EXPECT_FALSE(settings.setupDone());
    settings.folder_in_assets = "Art";
    // One folder alone is not enough; the external one is still unset.
    EXPECT_FALSE(settings.setupDone());
    settings.folder_external = "/home/art";
    EXPECT_TRUE(settings.setupDone());
}

}  // namespace
