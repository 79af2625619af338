/*
 * Checks that the build-mode page sets the shared mode and shows the matching mark. ModesPage
 * builds a page with three buttons and three marks in its own engine fixture; the test presses one
 * button through onClick, then reads the mode from BuildMode::type() and the marks from the page,
 * so both results of a press are checked. The mode lives in the settings instance and not in the
 * page, so the scene sets it before the page is switched on.
 */
#include "debug/BuildModesDebugView.h"

#include <gtest/gtest.h>

#include "tests/debug/DebugTestScene.h"

namespace {

using HalvernTools::BuildMode;
using HalvernTools::BuildModeType;
using HalvernTools::DebugTools::BuildModesDebugView;

struct ModesPage {
    TestSupport::EngineFixture engine{DebugTests::Options()};
    Engine::Canvas& canvas = TestSupport::MakeCanvas();
    Engine::GameObject& object = TestSupport::MakeRect("Modes", canvas.rectTransform()).gameObject();
    BuildModesDebugView* page = nullptr;

    ModesPage() {
        HalvernTools::BuildModeSettings::instance()._mode = BuildModeType::Develop;
        // Held inactive while the component is added and wired, so that the page is first enabled
        // with its buttons and marks in place.
        object.SetActive(false);
        page = &object.AddComponent<BuildModesDebugView>();
        page->developButton = &MakeButton("Develop");
        page->testButton = &MakeButton("Test");
        page->releaseButton = &MakeButton("Release");
        page->developParent = &Engine::GameObject::Create("DevelopMark", &object.transform());
        page->testParent = &Engine::GameObject::Create("TestMark", &object.transform());
        page->releaseParent = &Engine::GameObject::Create("ReleaseMark", &object.transform());
        object.SetActive(true);
    }
    Engine::Button& MakeButton(const std::string& name) {
        return TestSupport::MakeImageRect(name, object.transform()).gameObject().AddComponent<Engine::Button>();
    }
    // The order is develop, test, release, as in the expected lists: {false, true, false} means
    // that the test mark alone is on.
    std::vector<bool> marks() const {
        return {page->developParent->activeSelf(), page->testParent->activeSelf(), page->releaseParent->activeSelf()};
    }
};

TEST(BuildModesDebugView, ButtonsSwitchTheModeAndItsMark) {
    struct Case {
        const char* name;
        BuildModeType mode;
        std::vector<bool> marks;
    };
    const Case cases[] = {
        {"release", BuildModeType::Release, {false, false, true}},
        {"test", BuildModeType::Test, {false, true, false}},
        {"develop", BuildModeType::Develop, {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModesPage scene;
        EXPECT_EQ(scene.marks(), (std::vector<bool>{true, false, false}));
        // Enabled twice: a press still sets the mode through one binding.
        scene.object.SetActive(false);
        scene.object.SetActive(true);
        Engine::Button& button = c.mode == BuildModeType::Release ? *scene.page->releaseButton
                                 : c.mode == BuildModeType::Test  ? *scene.page->testButton
                                                                  : *scene.page->developButton;
        EXPECT_EQ(button.onClick.listenerCount(), 1);
        button.onClick.Invoke();
        EXPECT_EQ(BuildMode::type(), c.mode);
        EXPECT_EQ(scene.marks(), c.marks);
    }
}

}  // namespace
