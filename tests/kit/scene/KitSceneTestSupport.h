#pragma once

// The kit scene tests' engine: the toolkit, services and kit types registered on a headless engine,
// and the app-wide theme index back at 0 for every test (it outlives scenes by design).

#include <gtest/gtest.h>

#include "engine/reflect/Fwd.h"
#include "foundation/FoundationTypes.h"
#include "kit/KitTypes.h"
#include "kit/scene/ThemeSet.h"
#include "services/ServicesTypes.h"
#include "support/EngineFixture.h"
#include "ui/UiTypes.h"

namespace KitSceneTests {

inline void RegisterTypes(Engine::TypeRegistry& registry) {
    HalvernTools::RegisterFoundationTypes(registry);
    HalvernTools::RegisterUiTypes(registry);
    HalvernTools::RegisterServicesTypes(registry);
    HcUtils::RegisterKitTypes(registry);
}

inline TestSupport::EngineFixtureOptions Options() {
    TestSupport::EngineFixtureOptions options;
    options.registerTypes = RegisterTypes;
    return options;
}

class KitSceneTest : public testing::Test {
protected:
    KitSceneTest() { HcUtils::ThemeSet::activeSet = 0; }

    TestSupport::EngineFixture engine{Options()};
};

}  // namespace KitSceneTests
