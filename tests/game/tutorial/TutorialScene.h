#pragma once

// The game's tutorial in the player's garden: a tutorial manager with the six chapters chained in
// their order (each on its own object, arrow i for chapter i + 1), the tutorial view with six
// arrows standing in front of the camera, and the garden with the player character. The tutorial
// is switched on unless the setup says otherwise; chapters before firstChapter count as
// completed (without running) from the start of a new game.

#include <array>
#include <functional>

#include "ECSGame/tutorial/TutorialController.h"
#include "ECSGame/tutorial/TutorialManager.h"
#include "engine/base/Handle.h"
#include "game/tutorial/PomvaleTutorialChapter.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/tutorial/TutorialView.h"
#include "tests/game/player/PlayerScene.h"

namespace GameTests {

struct TutorialSetup {
    int firstChapter = 1;
    bool tutorialEnabled = true;
    PlayerSetup player;
    // Runs after the character is made on a new game, before the first frame (records to add).
    std::function<void()> onNewGame;
};

class TutorialScene {
public:
    explicit TutorialScene(TutorialSetup setup = {});

    // The chapter shown now (1 to 6), 0 when none is.
    [[nodiscard]] int Shown() const;
    // The arrow shown now (0 to 5), -1 when none is.
    [[nodiscard]] int ShownArrow() const;
    [[nodiscard]] int Completed(int chapter) const {
        return chapters.at(static_cast<std::size_t>(chapter - 1))->completedCount();
    }
    // Steps until chapter (1 to 6) is shown with its arrow; false when it is not within a second.
    bool WaitForChapter(int chapter);

    std::array<Engine::Handle<Pomvale::PomvaleTutorialChapter>, 6> chapters;
    std::array<Engine::Handle<Pomvale::TutorialArrow>, 6> arrows;
    Engine::Handle<HalvernTools::ECSGame::Tutorial::TutorialManager> manager;
    Engine::Handle<Pomvale::TutorialView> view;
    GardenPlayer world;
    PlayerScene& scene;
};

}  // namespace GameTests
