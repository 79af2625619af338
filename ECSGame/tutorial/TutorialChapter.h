#pragma once

// Base of the game's tutorial chapters: an awaitable routine (Showing) plus the rule that
// decides when it may start (condition). Its completion count and last finished step live in the
// store, at the chapter's position in the manager's list.

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace HalvernTools::ECSGame::Tutorial {

class TutorialController;
class TutorialManager;

class TutorialChapter : public Engine::Component {
public:
    [[nodiscard]] virtual bool repeatable() const { return false; }
    [[nodiscard]] virtual int repeatsCount() const { return repeatable() ? 2147483647 : 1; }
    [[nodiscard]] virtual bool condition() = 0;
    // Whether step stepInd still has to run: false when it or a later one finished or the chapter
    // was completed before; otherwise stores stepInd - 1 as the last finished step.
    virtual bool Step(int stepInd);
    [[nodiscard]] virtual Engine::Task<void> Showing() = 0;
    [[nodiscard]] virtual bool windowShown() const;

    [[nodiscard]] static TutorialController* controller();
    [[nodiscard]] static TutorialManager* tutorial();
    // Position in the manager's list; -1 when the chapter is not listed.
    [[nodiscard]] int ind() const;
    // 0 and -1 while the chapter has no saved data.
    [[nodiscard]] int completedCount() const;
    void setCompletedCount(int value);
    [[nodiscard]] int lastCompletedStep() const;
    void setLastCompletedStep(int value);
    [[nodiscard]] bool completed() const { return completedCount() > 0; }
    void SaveLastStepDone();
    // Completes when no window is shown: checks at once, then at every end of frame.
    Engine::Task<void> NoWindowsShown();
    template <class T>
    [[nodiscard]] static T* Get();
};

}  // namespace HalvernTools::ECSGame::Tutorial
