#include "game/depots/Scales.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/player/PlayerConfig.h"
#include "tests/game/depots/ScalesScene.h"

namespace GameTests {
namespace {

// The arrow's turn about z in degrees, -180 to 180.
float ArrowAngle(const Pomvale::Scales& scales) {
    const float z = scales.arrow->localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

// The cage sinks by up to 0.4 as the pan fills against the basket's volume; below the threshold
// (85 %) the arrow points from -20 (empty) towards +20 and stays; from the threshold on it
// trembles between the threshold's angle (14) and 10 degrees beyond.
TEST(Scales, CageAndArrowFollowThePansFill) {
    struct Case {
        const char* name;
        int volume, amount;
        float cageHeight;
        float arrowLow, arrowHigh;   // over a second of frames
    };
    const Case cases[] = {
        {"empty", 30, 0, 0.6f, -20.0f, -20.0f},
        {"half", 30, 15, 0.4f, 0.0f, 0.0f},
        {"just below the threshold", 20, 16, 0.28f, 12.0f, 12.0f},
        {"exactly the threshold", 20, 17, 0.26f, 14.0f, 24.0f},
        {"more than the basket", 20, 40, 0.2f, 14.0f, 24.0f},
        {"a basket volume of 0, empty pan", 0, 0, 0.6f, -20.0f, -20.0f},
        {"a basket volume of 0, fruit on the pan", 0, 3, 0.2f, 14.0f, 24.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScalesScene scene;
        Pomvale::PlayerConfig::instance()->FruitsBasketVolume = c.volume;
        scene.pan->SetAmount(1);
        scene.pan->SetAmount(c.amount);
        EXPECT_NEAR(scene.scales->cage->localPosition().y, c.cageHeight, 1e-5f);
        std::vector<float> angles;
        for (int frame = 0; frame < 32; ++frame) {
            scene.game.Step();
            angles.push_back(ArrowAngle(*scene.scales));
        }
        const auto [low, high] = std::minmax_element(angles.begin(), angles.end());
        EXPECT_NEAR(*low, c.arrowLow, 0.5f);
        EXPECT_NEAR(*high, c.arrowHigh, 0.5f);
    }
}

}  // namespace
}  // namespace GameTests
