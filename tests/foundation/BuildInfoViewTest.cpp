/*
 * Checks that the view writes the build description into its label whenever it becomes enabled,
 * through the component's own switch or through its object's active state. The engine fixture
 * supplies the application version and a JSON asset, and the expected text is read from the same
 * manager.
 */
#include "foundation/BuildInfoView.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Label.h"
#include "foundation/BuildMode.h"
#include "foundation/FoundationTypes.h"
#include "support/EngineFixture.h"

namespace {

TEST(BuildInfoView, ShowsTheBuildDescriptionEachTimeItIsEnabled) {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = [](Engine::TypeRegistry& registry) { HalvernTools::RegisterFoundationTypes(registry); };
    TestSupport::EngineFixture engine(options);
    engine.runtime().application().version = "1.2";
    engine.WriteAsset("Resources/BuildInfo.json", R"({"buildVersion": "34", "builtFrom": "Local"})");

    // Enabled without a label: nothing to show, nothing breaks.
    Engine::GameObject& object = Engine::GameObject::Create("BuildInfo");
    auto& view = object.AddComponent<HalvernTools::BuildInfoView>();
    auto& label = object.AddComponent<Engine::Label>();
    EXPECT_EQ(label.text, "");

    view.buildInfo = &label;
    view.SetEnabled(false);
    EXPECT_EQ(label.text, "") << "only enabling shows it";
    view.SetEnabled(true);
    EXPECT_EQ(label.text, HalvernTools::BuildInfoManager::buildInfo());
    // rfind with position 0 can match only at the start, so this is a prefix test: version 1.2 and
    // build 34 must open the text.
    EXPECT_EQ(label.text.rfind("1.2(34)-", 0), 0u) << label.text;

    label.text = "changed";
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(label.text, HalvernTools::BuildInfoManager::buildInfo());
}

}  // namespace
