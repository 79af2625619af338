#pragma once

// Base of the game's six tutorial chapters: the framework's chapter with the scene's link to the
// chapter before it and the index of its arrow in the tutorial view. Every chapter's routine
// follows one frame (ShowUntil): three frames pass, its set-up, its arrow is shown, then it waits,
// checking once a frame, until its completion test holds, and hides the arrow. The chapters run
// strictly in order because each one after the first needs the one before it completed.
// Main thread only.

#include <functional>
#include <utility>

#include "ECSGame/tutorial/TutorialChapter.h"
#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/tasks/Task.h"

namespace Pomvale {

class PlayerCharacter;

class PomvaleTutorialChapter : public HalvernTools::ECSGame::Tutorial::TutorialChapter {
public:
    Engine::Handle<HalvernTools::ECSGame::Tutorial::TutorialChapter> previousChapter;
    int arrowIndex = 0;

    // Always true here.
    [[nodiscard]] bool condition() override { return true; }
    // Completes at once here.
    [[nodiscard]] Engine::Task<void> Showing() override;

    // The chapter's arrow on the scene's tutorial view / every arrow hidden.
    void ShowArrow();
    void HideArrow();

protected:
    // Stops what beginWaiting started (an event subscription); may be empty.
    using StopWaiting = std::function<void()>;

    // The chapters' common routine: three ends of frame, setUp (may be empty), the arrow,
    // beginWaiting (may be empty), a wait until done holds, then the stop and the arrow hidden. The
    // stop also runs when the routine is canceled.
    [[nodiscard]] Engine::Task<void> ShowUntil(std::function<void()> setUp, std::function<StopWaiting()> beginWaiting,
                                               std::function<bool()> done);
    // The condition of every chapter after the first: the previous chapter completed at least
    // once. False, and logged once, without a previous chapter.
    [[nodiscard]] bool PreviousCompleted();
    // The tutorial will not run this chapter, now or later: it counts as completed, the tutorial
    // is switched off, or the chapter is on no tutorial's list.
    [[nodiscard]] bool WillNotRun() const;
    // The player character's event; nullptr, logged, when there is no character (nothing is then
    // waited for).
    [[nodiscard]] Engine::Event<>* CharacterEvent(Engine::Event<> PlayerCharacter::*event) const;
    // A stop that drops the connection.
    [[nodiscard]] static StopWaiting Disconnecting(Engine::Connection connection);
    // ShowUntil for a chapter that waits for a new raise of the player character's event: its flag
    // is cleared when the wait begins and set by the event. It also ends when doneBefore (may be
    // empty) holds: the saved world shows the event's work done before the chapter was counted.
    template <class Chapter>
    [[nodiscard]] Engine::Task<void> ShowUntilRaised(Chapter& chapter, bool Chapter::*flag,
                                                     Engine::Event<> PlayerCharacter::*event,
                                                     std::function<void()> setUp = {},
                                                     std::function<bool()> doneBefore = {}) {
        const Engine::Handle<Chapter> self(&chapter);
        return ShowUntil(
            std::move(setUp),
            [self, flag, event]() -> StopWaiting {
                Chapter& waiting = *self;
                waiting.*flag = false;
                Engine::Event<>* raised = static_cast<const PomvaleTutorialChapter&>(waiting).CharacterEvent(event);
                if (raised == nullptr) return {};
                return Disconnecting(raised->Connect(self, [flag](Chapter& done) { done.*flag = true; }));
            },
            [self, flag, doneBefore = std::move(doneBefore)] {
                const Chapter* waiting = self.Get();
                return waiting == nullptr || waiting->*flag || (doneBefore && doneBefore());
            });
    }

private:
    bool missingPreviousLogged = false;
    bool missingViewLogged = false;
};

}  // namespace Pomvale
