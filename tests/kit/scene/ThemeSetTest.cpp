#include "kit/scene/ThemeSet.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/render/RenderSettings.h"
#include "kit/scene/CameraThemeSetter.h"
#include "kit/scene/FogColorThemeSetter.h"
#include "tests/kit/scene/KitSceneTestSupport.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using HcUtils::ThemeSet;

const std::vector<Color> palette = {Color::red, Color::green, Color::blue, Color::cyan, Color::magenta};

int ShownFog() {
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (Engine::RenderSettings::fogColor() == palette[i]) return static_cast<int>(i);
    }
    return -1;
}

class ThemeSetTest : public KitSceneTests::KitSceneTest {
protected:
    static ThemeSet& MakeSet(int startSet) {
        GameObject& object = GameObject::Create("Themes");
        object.SetActive(false);
        ThemeSet& set = object.AddComponent<ThemeSet>();
        set.startSet = startSet;
        object.SetActive(true);
        return set;
    }
    static HcUtils::FogColorThemeSetter& MakeFogSetter() {
        auto& setter = GameObject::Create("Fog").AddComponent<HcUtils::FogColorThemeSetter>();
        setter.colors = palette;
        return setter;
    }
};

// Faults caught: the random first set drawn outside 0..4 or never at one end (an exclusive
// maximum), a fixed set ignored.
TEST_F(ThemeSetTest, TheFirstSetIsStartSetOrARandomOneOfTheSets) {
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) {
        MakeSet(-1);
        EXPECT_GE(ThemeSet::activeSet, 0);
        EXPECT_LE(ThemeSet::activeSet, 4);
        seen.insert(ThemeSet::activeSet);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
    std::vector<int> announced;
    const int listener = ThemeSet::ThemeSetChanged.AddListener([&announced](int index) { announced.push_back(index); });
    ThemeSet& fixed = MakeSet(3);
    EXPECT_EQ(ThemeSet::activeSet, 3);
    fixed.ActivateSet(1);
    EXPECT_EQ(announced, (std::vector<int>{3, 1}));
    EXPECT_EQ(ThemeSet::instance(), &fixed);
    ThemeSet::ThemeSetChanged.RemoveListener(listener);
}

// Faults caught: a setter that starts before the set wakes never showing the chosen set, a setter
// made later not applying it at its start, a set announced by someone else not followed.
TEST_F(ThemeSetTest, EverySetterShowsTheActiveSetWheneverItStarts) {
    MakeFogSetter();
    engine.StepFrame();
    EXPECT_EQ(ShownFog(), 0);

    MakeSet(-1);
    const int chosen = ThemeSet::activeSet;
    EXPECT_EQ(ShownFog(), chosen);

    auto& late = GameObject::Create("Camera").AddComponent<HcUtils::CameraThemeSetter>();
    Engine::Camera& camera = late.gameObject().AddComponent<Engine::Camera>();
    late.colors = palette;
    engine.StepFrame();
    EXPECT_EQ(camera.backgroundColor, palette[static_cast<std::size_t>(chosen)]);

    const int other = (chosen + 2) % 5;
    ThemeSet::ThemeSetChanged.Invoke(other);   // as the developer panel does
    EXPECT_EQ(ThemeSet::activeSet, other);
    EXPECT_EQ(ShownFog(), other);
    EXPECT_EQ(camera.backgroundColor, palette[static_cast<std::size_t>(other)]);
}

// Faults caught: handlers left behind by destroyed setters or sets (a later announcement then
// reaches freed objects, or the list grows with every scene).
TEST(ThemeSet, EveryHandlerGoesWithItsOwner) {
    ThemeSet::activeSet = 0;
    const int before = ThemeSet::ThemeSetChanged.listenerCount();
    {
        TestSupport::EngineFixture engine(KitSceneTests::Options());
        GameObject::Create("Themes").AddComponent<ThemeSet>();
        auto& setter = GameObject::Create("Fog").AddComponent<HcUtils::FogColorThemeSetter>();
        setter.colors = palette;
        GameObject::Create("Kept").AddComponent<HcUtils::FogColorThemeSetter>().colors = palette;
        engine.StepFrame();
        EXPECT_EQ(ThemeSet::ThemeSetChanged.listenerCount(), before + 3);
        engine.runtime().Destroy(&setter.gameObject());
        engine.StepFrame();
        EXPECT_EQ(ThemeSet::ThemeSetChanged.listenerCount(), before + 2);
    }
    EXPECT_EQ(ThemeSet::ThemeSetChanged.listenerCount(), before);
    ThemeSet::ThemeSetChanged.Invoke(1);
    EXPECT_EQ(ThemeSet::activeSet, 0) << "no set is listening any more";
}

}  // namespace
