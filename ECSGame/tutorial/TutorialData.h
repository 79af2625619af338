#pragma once

// The tutorial's saved progress: one singleton entity tagged with TutorialData and a buffer with
// one TutorialChapterData per chapter, at the chapter's position in the manager's list.

#include <cstdint>

namespace HalvernTools::ECSGame::Tutorial {

struct TutorialData {
    bool ignored = false;
};

struct TutorialChapterData {
    std::int32_t completedCount = 0;
    std::int32_t lastCompletedStep = -1;
};

}  // namespace HalvernTools::ECSGame::Tutorial
