/*
 * Gives a chapter its saved progress and a way to wait for windows to close. The chapter holds no
 * progress itself: every read and write finds its position in the manager's list and hands that
 * index to the controller. Without a controller, reads give the values of a fresh entry and writes
 * are dropped.
 */
#include "ECSGame/tutorial/TutorialChapter.h"

#include "ECSGame/tutorial/TutorialController.h"
#include "ECSGame/tutorial/TutorialManager.h"
#include "engine/tasks/Awaitables.h"
#include "ui/Windows.h"

namespace HalvernTools::ECSGame::Tutorial {

// With 1 stored, Step(1) is false, while Step(2) stores 1 and returns true. Step 2 counts as
// finished only once Step(3) stores 2, so a chapter broken off during step 2 runs that step again.
bool TutorialChapter::Step(int stepInd) {
    if (lastCompletedStep() >= stepInd || completedCount() > 0) return false;
    setLastCompletedStep(stepInd - 1);
    return true;
}

bool TutorialChapter::windowShown() const {
    const Windows* windows = Windows::instance();
    return windows != nullptr && windows->anyShown();
}

TutorialController* TutorialChapter::controller() { return TutorialController::instance(); }

TutorialManager* TutorialChapter::tutorial() { return TutorialManager::instance(); }

// Looked up by identity on each call. Saved entries are matched by this index alone, so reordering
// the list would hand a chapter another one's progress.
int TutorialChapter::ind() const {
    const TutorialManager* manager = tutorial();
    if (manager == nullptr) return -1;
    for (std::size_t i = 0; i < manager->chapters.size(); ++i) {
        if (manager->chapters[i].Get() == this) return static_cast<int>(i);
    }
    return -1;
}

int TutorialChapter::completedCount() const {
    const TutorialController* holder = controller();
    return holder == nullptr ? 0 : holder->GetChapterData(ind()).completedCount;
}

void TutorialChapter::setCompletedCount(int value) {
    if (TutorialController* holder = controller()) holder->SetCompletedCount(ind(), value);
}

int TutorialChapter::lastCompletedStep() const {
    const TutorialController* holder = controller();
    return holder == nullptr ? -1 : holder->GetChapterData(ind()).lastCompletedStep;
}

void TutorialChapter::setLastCompletedStep(int value) {
    if (TutorialController* holder = controller()) holder->SetLastCompletedStep(value, ind());
}

void TutorialChapter::SaveLastStepDone() {
    if (TutorialController* holder = controller()) holder->SetCompleted(ind());
}

Engine::Task<void> TutorialChapter::NoWindowsShown() {
    while (windowShown()) co_await Engine::WaitForEndOfFrame();
}

}  // namespace HalvernTools::ECSGame::Tutorial
