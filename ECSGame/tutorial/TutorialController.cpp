/*
 * Keeps chapter progress in a buffer on the tutorial entity, where an entry's index is the
 * chapter's index in the manager's list. InitDefault builds entity and buffer from nothing, while
 * OnInited publishes the instance and adds whatever a loaded store lacks. Later reads return a
 * copy of an entry, and the setters all go through ModifyChapterData, which does the range check
 * for them.
 */
#include "ECSGame/tutorial/TutorialController.h"

#include "ECSGame/ECSUtils.h"
#include "ECSGame/GameTime.h"
#include "ECSGame/tutorial/Highlighter.h"
#include "ECSGame/tutorial/TutorialManager.h"

namespace HalvernTools::ECSGame::Tutorial {

Engine::Entity TutorialController::entity() { return ECSUtils::GetSingleEntity<TutorialData>(true); }

// Only appends, so existing progress is untouched: with 3 entries and 5 chapters, two entries of
// {0, -1} are added. Surplus entries stay. A new chapter therefore belongs at the end of the list,
// since one inserted earlier would take over the entry of the chapter it displaced.
void TutorialController::PadChapters(Engine::Entity holder) {
    const TutorialManager* manager = TutorialManager::instance();
    if (manager == nullptr) return;
    Engine::EntityBuffer<TutorialChapterData> buffer = ECSUtils::GetBuffer<TutorialChapterData>(holder);
    while (buffer.Length() < manager->chapters.size()) buffer.Add(TutorialChapterData{0, -1});
}

void TutorialController::InitDefault() {
    if (TutorialManager::instance() == nullptr) return;
    const Engine::Entity holder = ECSUtils::CreateEntity(TutorialData{false});
    ECSUtils::AddBuffer<TutorialChapterData>(holder);
    PadChapters(holder);
    Highlighter::Cancel();
}

// The instance is published before the manager check, so instance() also works in a scene that has
// no manager.
void TutorialController::OnInited() {
    current = this;
    lastCompletedStepTime = 0.0f;
    if (TutorialManager::instance() == nullptr) return;
    Engine::Entity holder = entity();
    if (holder.IsNull()) {
        // A save from a build without the tutorial: start it as a new game would.
        holder = ECSUtils::CreateEntity(TutorialData{false});
        ECSUtils::AddBuffer<TutorialChapterData>(holder);
    } else if (!ECSUtils::manager().HasBuffer<TutorialChapterData>(holder)) {
        // PadChapters fetches the buffer from the entity, so the buffer has to be attached before
        // that call.
        ECSUtils::AddBuffer<TutorialChapterData>(holder);
    }
    PadChapters(holder);
}

bool TutorialController::completed() const {
    const TutorialManager* manager = TutorialManager::instance();
    return manager == nullptr || manager->completed();
}

TutorialChapterData TutorialController::GetChapterData(int ind) const {
    const Engine::Entity holder = entity();
    // A chapter that is not in the manager's list passes -1 and ends here with a count of 0 and a
    // last step of -1.
    if (holder.IsNull() || ind < 0) return TutorialChapterData{};
    const Engine::EntityBuffer<TutorialChapterData> buffer = ECSUtils::GetBuffer<TutorialChapterData>(holder);
    if (static_cast<std::size_t>(ind) >= buffer.Length()) return TutorialChapterData{};
    return buffer.Get(static_cast<std::size_t>(ind));
}

void TutorialController::ModifyChapterData(int ind, const std::function<void(TutorialChapterData&)>& change) {
    const Engine::Entity holder = entity();
    if (holder.IsNull() || ind < 0) return;
    Engine::EntityBuffer<TutorialChapterData> buffer = ECSUtils::GetBuffer<TutorialChapterData>(holder);
    if (static_cast<std::size_t>(ind) >= buffer.Length()) return;
    ECSUtils::ModifyItem(buffer, ind, change);
}

// Adds one instead of setting a value, so a repeatable chapter counts its runs. Only this method
// moves lastCompletedStepTime: timeSinceLastStep measures from the last finished chapter, not from
// a step stored by SetLastCompletedStep.
void TutorialController::SetCompleted(int chapterInd) {
    ModifyChapterData(chapterInd, [](TutorialChapterData& data) { ++data.completedCount; });
    lastCompletedStepTime = GameTime::time();
}

void TutorialController::SetCompletedCount(int chapterInd, int completedCount) {
    ModifyChapterData(chapterInd,
                      [completedCount](TutorialChapterData& data) { data.completedCount = completedCount; });
}

void TutorialController::SetLastCompletedStep(int stepInd, int chapterInd) {
    ModifyChapterData(chapterInd, [stepInd](TutorialChapterData& data) { data.lastCompletedStep = stepInd; });
}

float TutorialController::timeSinceLastStep() const { return GameTime::time() - lastCompletedStepTime; }

// Raises each count to the chapter's own repeatsCount, by default 1 or, if repeatable, 2147483647,
// because the manager skips a chapter only when its count has reached that number.
void TutorialController::DebugCompleteAll() {
    const TutorialManager* manager = TutorialManager::instance();
    if (manager == nullptr) return;
    for (std::size_t i = 0; i < manager->chapters.size(); ++i) {
        if (const TutorialChapter* chapter = manager->chapters[i].Get()) {
            SetCompletedCount(static_cast<int>(i), chapter->repeatsCount());
        }
    }
}

}  // namespace HalvernTools::ECSGame::Tutorial
