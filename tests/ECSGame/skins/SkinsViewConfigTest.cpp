/*
 * Loads small JSON scenes through the engine fixture and checks what the two skin list components
 * hold afterwards. One scene has to load with its flags in list order, the other has to be
 * rejected with a log message. Both tests start the engine with the same options, which register
 * the component types that the scenes refer to by name.
 */
#include <gtest/gtest.h>

#include "ECSGame/skins/SkinsData.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "tests/ECSGame/FrameworkTestTypes.h"

namespace {

namespace ECS = HalvernTools::ECSGame;

TestSupport::EngineFixtureOptions Options() {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = [](Engine::TypeRegistry& registry) { FrameworkTest::RegisterFrameworkTestTypes(registry); };
    return options;
}

// The skin lists come from the scene: their order is the skin index and their flags say which
// skins a new game starts with.
TEST(SkinsViewConfig, ListsLoadFromTheScene) {
    TestSupport::EngineFixture engine(Options());
    ASSERT_TRUE(engine.LoadScene(R"({"objects": [
      {"id": 1, "name": "Skins", "components": [
        {"id": 2, "type": "MoneySkinsViewConfig", "fields": {"items": [
          {"ico": null, "startUnlocked": true}, {"startUnlocked": false}, {}]}},
        {"id": 3, "type": "ProgressSkinsViewConfig", "fields": {"items": [
          {"startUnlocked": false, "icoFilled": null}, {"startUnlocked": true}]}}]}]})"));
    const ECS::MoneySkinsViewConfig* money = ECS::MoneySkinsViewConfig::instance();
    const ECS::ProgressSkinsViewConfig* progress = ECS::ProgressSkinsViewConfig::instance();
    ASSERT_NE(money, nullptr);
    ASSERT_NE(progress, nullptr);
    ASSERT_EQ(money->items.size(), 3u);
    EXPECT_TRUE(money->items[0].startUnlocked);
    EXPECT_FALSE(money->items[1].startUnlocked);
    // The third item is an empty object, so this pins the default: a skin that does not mention
    // startUnlocked begins locked.
    EXPECT_FALSE(money->items[2].startUnlocked);
    ASSERT_EQ(progress->items.size(), 2u);
    EXPECT_FALSE(progress->items[0].startUnlocked);
    EXPECT_TRUE(progress->items[1].startUnlocked);
}

TEST(SkinsViewConfig, AMisspeltFieldIsRefused) {
    TestSupport::EngineFixture engine(Options());
    // Has to exist before the load, because the message about the unknown key is written while the
    // scene is being read.
    TestSupport::LogCapture log;
    EXPECT_FALSE(engine.LoadScene(R"({"objects": [{"components": [
        {"type": "MoneySkinsViewConfig", "fields": {"items": [{"startUnlockd": true}]}}]}]})"));
    EXPECT_TRUE(log.Contains("startUnlockd"));
}

}  // namespace
