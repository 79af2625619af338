/*
 * Builds the tutorial inside a garden test through two hooks on the player's setup: beforeRoot
 * makes the manager, the linked chapters and their arrows, and afterCharacter marks the earlier
 * chapters as completed on a first launch. The hooks fill the scene object's handles, and the
 * query methods read those handles to tell which chapter and arrow are showing.
 */
#include "tests/game/tutorial/TutorialScene.h"

#include <string>
#include <utility>

#include "ECSGame/tutorial/TutorialSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/tutorial/TutorialChapter_CollectFruits.h"
#include "game/tutorial/TutorialChapter_DigSeed.h"
#include "game/tutorial/TutorialChapter_GoPlant1.h"
#include "game/tutorial/TutorialChapter_GoWell1.h"
#include "game/tutorial/TutorialChapter_ScaleFruits.h"
#include "game/tutorial/TutorialChapter_VisitSeedStore.h"

namespace GameTests {
namespace {

namespace Tutorial = HalvernTools::ECSGame::Tutorial;
using Engine::GameObject;

template <class Chapter>
Pomvale::PomvaleTutorialChapter& AddChapter(GameObject& tutorial, int number) {
    return GameObject::Create("Chapter" + std::to_string(number), &tutorial.transform()).AddComponent<Chapter>();
}

// Both hooks run after this function has returned, so they copy setup; made is captured by
// reference because the handles have to end up in the caller's scene.
PlayerSetup WithTutorial(TutorialScene& made, const TutorialSetup& setup) {
    PlayerSetup player = setup.player;
    player.beforeRoot = [&made, setup] {
        Tutorial::TutorialSettings::instance().setEnabled(setup.tutorialEnabled);
        GameObject& tutorial = GameObject::Create("Tutorial");
        // Stays inactive until the whole chain is linked, so no chapter's start-up hook meets a
        // missing previousChapter or an empty manager list.
        tutorial.SetActive(false);
        made.manager = &tutorial.AddComponent<Tutorial::TutorialManager>();
        made.chapters = {&AddChapter<Pomvale::TutorialChapter_VisitSeedStore>(tutorial, 1),
                         &AddChapter<Pomvale::TutorialChapter_DigSeed>(tutorial, 2),
                         &AddChapter<Pomvale::TutorialChapter_GoWell1>(tutorial, 3),
                         &AddChapter<Pomvale::TutorialChapter_GoPlant1>(tutorial, 4),
                         &AddChapter<Pomvale::TutorialChapter_CollectFruits>(tutorial, 5),
                         &AddChapter<Pomvale::TutorialChapter_ScaleFruits>(tutorial, 6)};
        GameObject& arrowsObject = GameObject::Create("Arrows");
        made.view = &arrowsObject.AddComponent<Pomvale::TutorialView>();
        for (std::size_t i = 0; i < made.chapters.size(); ++i) {
            Pomvale::PomvaleTutorialChapter& chapter = *made.chapters[i];
            // The index counts from 0 and the object names from 1: the third chapter gets
            // arrowIndex 2, which is Arrow3.
            chapter.arrowIndex = static_cast<int>(i);
            if (i > 0) chapter.previousChapter = made.chapters[i - 1].Get();
            made.manager->chapters.emplace_back(&chapter);
            GameObject& arrowObject = GameObject::Create("Arrow" + std::to_string(i + 1), &arrowsObject.transform());
            // Spreads the arrows along x from -2.5 to 2.5, one unit apart.
            arrowObject.transform().SetPosition({static_cast<float>(i) - 2.5f, 0.0f, 4.0f});
            arrowObject.SetActive(false);
            made.arrows[i] = &arrowObject.AddComponent<Pomvale::TutorialArrow>();
            made.arrows[i]->animParent = &GameObject::Create("Spin", &arrowObject.transform()).transform();
            made.view->arrows.emplace_back(made.arrows[i]);
        }
        tutorial.SetActive(true);
    };
    // Saved because player.afterCharacter is replaced below; the caller's own hook still runs
    // ahead of the progress changes.
    const std::function<void()> more = setup.player.afterCharacter;
    player.afterCharacter = [setup, more] {
        if (more) more();
        Tutorial::TutorialController* progress = Tutorial::TutorialController::instance();
        if (progress == nullptr || Pomvale::PomvaleRoot::instance() == nullptr ||
            !Pomvale::PomvaleRoot::instance()->firstLaunch()) {
            return;
        }
        // With firstChapter 3 this sets the counts at index 0 and 1; with 1 it sets none.
        for (int chapter = 1; chapter < setup.firstChapter; ++chapter) progress->SetCompletedCount(chapter - 1, 1);
        if (setup.onNewGame) setup.onNewGame();
    };
    return player;
}

}  // namespace

// The class declares world after the handles, so they are already constructed if a hook fills them
// while world is being made.
TutorialScene::TutorialScene(TutorialSetup setup) : world(WithTutorial(*this, setup)), scene(world.scene) {}

int TutorialScene::Shown() const {
    const Tutorial::TutorialChapter* shown = manager->shownChapter.Get();
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        // The null check keeps an unset handle from matching when no chapter is shown.
        if (chapters[i].Get() == shown && shown != nullptr) return static_cast<int>(i) + 1;
    }
    return 0;
}

int TutorialScene::ShownArrow() const {
    int shown = -1;
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        // A second active arrow turns the result into -2 and further ones leave it there, so
        // several arrows never pass for one.
        if (arrows[i]->gameObject().activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    }
    return shown;
}

bool TutorialScene::WaitForChapter(int chapter) {
    // Chapter 3 needs arrow 2 and no other; a leftover arrow gives -2 and keeps the wait going.
    return scene.StepUntil([this, chapter] { return Shown() == chapter && ShownArrow() == chapter - 1; }, 32);
}

}  // namespace GameTests
