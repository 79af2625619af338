#pragma once

// The scene's tutorial scheduler. Every frame (real time, so also while the game is paused) it
// counts down chapterUpdateInterval and then starts the first chapter in list order that is not
// used up and whose condition holds. One chapter runs at a time; a finished one is counted and the
// next is chosen at once. A chapter whose routine fails is logged and stays shown, which stalls the
// tutorial for this run.

#include <typeinfo>
#include <vector>

#include "ECSGame/tutorial/TutorialChapter.h"
#include "ECSGame/tutorial/TutorialSettings.h"
#include "engine/base/Handle.h"
#include "engine/tasks/Task.h"
#include "foundation/ComponentHasInstance.h"

namespace HalvernTools::ECSGame::Tutorial {

class TutorialManager : public ComponentHasInstance<TutorialManager> {
public:
    void OnEnable() override;
    void Update() override;

    [[nodiscard]] bool chapterShown() const { return shownChapter.Get() != nullptr; }
    [[nodiscard]] bool completed() const;
    [[nodiscard]] static TutorialSettings& config() { return TutorialSettings::instance(); }
    void UpdateShownChapter();
    // The first listed chapter of exactly type T.
    template <class T>
    [[nodiscard]] T* GetChapter() const {
        for (const Engine::Handle<TutorialChapter>& chapter : chapters) {
            TutorialChapter* live = chapter.Get();
            if (live != nullptr && typeid(*live) == typeid(T)) return static_cast<T*>(live);
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] bool IsCompleted() const;

    std::vector<Engine::Handle<TutorialChapter>> chapters;
    Engine::Handle<TutorialChapter> shownChapter;
    float chapterUpdateInterval = 0.2f;
    float remainingToChapterUpdate = 0.0f;

private:
    Engine::Task<void> ShowingChapter(TutorialChapter& chapter);
};

template <class T>
bool TutorialManager::IsCompleted() const {
    const T* chapter = GetChapter<T>();
    return chapter != nullptr && chapter->completed();
}

template <class T>
T* TutorialChapter::Get() {
    TutorialManager* manager = tutorial();
    return manager == nullptr ? nullptr : manager->GetChapter<T>();
}

}  // namespace HalvernTools::ECSGame::Tutorial
