#pragma once

// Keeps the tutorial's progress in the store. A new game makes the tutorial entity with one
// chapter entry per chapter of the scene's manager (none without a manager); a loaded save gets
// the entity when it has none and fresh entries for chapters added since it was written.

#include <functional>

#include "ECSGame/Controller.h"
#include "ECSGame/tutorial/TutorialData.h"
#include "engine/entities/Entity.h"

namespace HalvernTools::ECSGame::Tutorial {

class TutorialController : public Controller {
public:
    [[nodiscard]] static TutorialController* instance() noexcept { return current; }

    void InitDefault() override;
    void OnInited() override;

    [[nodiscard]] bool completed() const;
    // The tutorial entity; the null entity when there is none.
    [[nodiscard]] static Engine::Entity entity();
    // The entry at ind; a fresh entry when there is no entity or ind is outside the buffer.
    [[nodiscard]] TutorialChapterData GetChapterData(int ind) const;
    // Does nothing when there is no entity or ind is outside the buffer.
    void ModifyChapterData(int ind, const std::function<void(TutorialChapterData&)>& change);
    void SetCompleted(int chapterInd);
    void SetCompletedCount(int chapterInd, int completedCount);
    void SetLastCompletedStep(int stepInd, int chapterInd);
    [[nodiscard]] float timeSinceLastStep() const;
    void DebugCompleteAll();

    float lastCompletedStepTime = 0.0f;

private:
    // Appends fresh entries until every chapter of the manager has one.
    static void PadChapters(Engine::Entity holder);
    static inline TutorialController* current = nullptr;
};

}  // namespace HalvernTools::ECSGame::Tutorial
