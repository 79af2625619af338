/*
 * Provides the shared routine of the tutorial chapters and the helpers they build their waits
 * from. ShowUntil runs the steps in order and holds the stop function in a scope guard, so what
 * the wait started is ended on completion and on cancellation alike. CharacterEvent and
 * Disconnecting supply the subscription and its stop for chapters that wait on the player
 * character.
 */
#include "game/tutorial/PomvaleTutorialChapter.h"

#include <memory>
#include <utility>

#include "ECSGame/tutorial/TutorialSettings.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "game/player/PlayerCharacter.h"
#include "game/tutorial/TutorialView.h"

namespace Pomvale {

namespace {

// Runs its function when it goes, also when a canceled routine's frame is destroyed.
class OnExit final {
public:
    explicit OnExit(std::function<void()> onExit) : run(std::move(onExit)) {}
    // A copy would run the same function a second time.
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;
    ~OnExit() {
        if (run) run();
    }

private:
    std::function<void()> run;
};

}  // namespace

// The co_return makes this a coroutine, so callers get a task they can await.
Engine::Task<void> PomvaleTutorialChapter::Showing() { co_return; }

void PomvaleTutorialChapter::ShowArrow() {
    if (TutorialView* arrows = TutorialView::instance()) {
        arrows->ShowArrow(arrowIndex);
    } else if (!missingViewLogged) {
        // Set on the first miss, so repeated calls do not fill the log.
        missingViewLogged = true;
        Engine::Log::Error("PomvaleTutorialChapter: no tutorial view in the scene; '%s' shows no arrow",
                           gameObject().name().c_str());
    }
}

void PomvaleTutorialChapter::HideArrow() {
    if (TutorialView* arrows = TutorialView::instance()) arrows->ShowArrow(-1);
}

Engine::Task<void> PomvaleTutorialChapter::ShowUntil(std::function<void()> setUp,
                                                     std::function<StopWaiting()> beginWaiting,
                                                     std::function<bool()> done) {
    // Comes before the first wait, because the steps after each wait use this chapter and must not
    // run once it is dead.
    co_await Engine::CancelWhenDead(this);
    for (int frame = 0; frame < 3; ++frame) co_await Engine::WaitForEndOfFrame();
    if (setUp) setUp();
    ShowArrow();
    {
        // Begins after setUp, so a flag that beginWaiting clears also forgets events raised during
        // the set-up. The block ends the guard, and with it the subscription, before the arrow is
        // hidden.
        const OnExit stop(beginWaiting ? beginWaiting() : StopWaiting());
        co_await Engine::WaitUntil(std::move(done));
    }
    HideArrow();
}

bool PomvaleTutorialChapter::PreviousCompleted() {
    if (const TutorialChapter* previous = previousChapter.Get()) return previous->completedCount() > 0;
    if (!missingPreviousLogged) {
        missingPreviousLogged = true;
        Engine::Log::Error("PomvaleTutorialChapter: '%s' has no previous chapter set; it never starts",
                           gameObject().name().c_str());
    }
    return false;
}

bool PomvaleTutorialChapter::WillNotRun() const {
    return ind() < 0 || completed() || !HalvernTools::ECSGame::Tutorial::TutorialSettings::instance().enabled();
}

// The pointer to member lets a chapter name the event without having the character at hand. The
// result points into the character, so it must not be kept beyond the character's life. On
// nullptr, ShowUntilRaised subscribes to nothing, and its flag stays false.
Engine::Event<>* PomvaleTutorialChapter::CharacterEvent(Engine::Event<> PlayerCharacter::*event) const {
    PlayerCharacter* character = PlayerCharacter::instance();
    if (character == nullptr) {
        Engine::Log::Error("PomvaleTutorialChapter: no player character in the scene for '%s' to wait on",
                           gameObject().name().c_str());
        return nullptr;
    }
    return &(character->*event);
}

PomvaleTutorialChapter::StopWaiting PomvaleTutorialChapter::Disconnecting(Engine::Connection connection) {
    // A stop is a std::function, which must be copyable: its copies share the connection.
    auto kept = std::make_shared<Engine::Connection>(std::move(connection));
    // Calling one copy drops the connection for all of them.
    return [kept] { kept->Reset(); };
}

}  // namespace Pomvale
