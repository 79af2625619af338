/*
 * Chooses tutorial chapters and runs each as a detached routine. shownChapter ties the two parts
 * together: ShowingChapter sets it, Update stops counting down while it is set, and a normal
 * finish clears it before the next choice.
 */
#include "ECSGame/tutorial/TutorialManager.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "ui/FillParentRect.h"

namespace HalvernTools::ECSGame::Tutorial {

void TutorialManager::OnEnable() {
    ComponentHasInstance<TutorialManager>::OnEnable();
    if (Engine::RectTransform* rect = GetComponent<Engine::RectTransform>()) FillParentRect::Fill(*rect);
}

void TutorialManager::Update() {
    if (!config().enabled() || chapterShown()) return;
    remainingToChapterUpdate -= Engine::Time::unscaledDeltaTime();
    if (remainingToChapterUpdate <= 0.0f) UpdateShownChapter();
}

// One completion is enough here, even for a repeatable chapter that may run again. A running
// chapter is checked before the switch, so turning the tutorial off midway does not make this true
// at once.
bool TutorialManager::completed() const {
    if (chapterShown()) return false;
    if (!config().enabled()) return true;
    for (const Engine::Handle<TutorialChapter>& chapter : chapters) {
        const TutorialChapter* live = chapter.Get();
        if (live != nullptr && !live->completed()) return false;
    }
    return true;
}

void TutorialManager::UpdateShownChapter() {
    // Reset before the search, so that when no chapter qualifies the next try waits a full
    // interval instead of coming every frame.
    remainingToChapterUpdate = chapterUpdateInterval;
    for (const Engine::Handle<TutorialChapter>& chapter : chapters) {
        TutorialChapter* live = chapter.Get();
        if (live == nullptr || live->completedCount() >= live->repeatsCount() || !live->condition()) continue;
        Engine::StartDetached(ShowingChapter(*live));
        return;
    }
}

Engine::Task<void> TutorialManager::ShowingChapter(TutorialChapter& chapter) {
    shownChapter = &chapter;
    // The chapter or the manager may be gone when Showing ends, so after the wait both are reached
    // through these handles, not through the reference or this.
    const Engine::Handle<TutorialChapter> running(&chapter);
    const Engine::Handle<TutorialManager> self(this);
    try {
        co_await chapter.Showing();
    } catch (const Engine::TaskCanceledError&) {
        throw;
    } catch (const std::exception& error) {
        // The chapter stays shown: it is neither counted nor cleared, and no other chapter starts.
        Engine::Log::Exception(error);
        co_return;
    }
    // Counted before the next choice, or a one-time chapter would still be at 0 of 1 and could
    // start again.
    if (running.Get() != nullptr) running.Get()->SaveLastStepDone();
    TutorialManager* manager = self.Get();
    if (manager == nullptr) co_return;
    manager->shownChapter = nullptr;
    manager->UpdateShownChapter();
}

}  // namespace HalvernTools::ECSGame::Tutorial
