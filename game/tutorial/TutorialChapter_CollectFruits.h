#pragma once

namespace Pomvale {

// The tutorial chapter that teaches harvesting. IsActive is true while the chapter runs; fruit trees
// then ripen a fruit every frame, so harvesting is never held up by ripening.
class TutorialChapter_CollectFruits {
public:
    static inline bool IsActive = false;
};

}  // namespace Pomvale
