/*
 * Expands the storyboard's items into one flat list of frame numbers on first use and answers
 * lookups from that list. Each lookup builds it if needed, so callers need no set-up call; items
 * are read only while isBuilt is false.
 */
#include "foundation/AnimationStoryboard.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/base/Log.h"
#include "foundation/Sprites.h"

namespace HalvernTools {

int AnimationStoryboard::Item::frames() const noexcept {
    // Both ends count, in either direction: 3 to 6 and 6 to 3 are 4 frames, or 8 with two repeats.
    // The 64-bit arithmetic keeps extreme frame numbers from overflowing before the result is
    // capped.
    const std::int64_t span = std::llabs(static_cast<std::int64_t>(endFrame) - startFrame) + 1;
    const std::int64_t total = span * repeats();
    return total > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(total);
}

void AnimationStoryboard::BuildIfNeeded() {
    if (isBuilt) return;
    // Set before the work, so a list cut off at the limit also counts as built and the error is
    // not logged again on each lookup.
    isBuilt = true;
    builtFrames.clear();
    for (const Item& item : items) {
        // Equal start and end frames take the -1 branch, which does no harm: the loop ends after
        // the first frame.
        const int step = item.startFrame < item.endFrame ? 1 : -1;
        for (int repeat = 0; repeat < item.repeats(); ++repeat) {
            for (std::int64_t frame = item.startFrame;; frame += step) {
                if (static_cast<int>(builtFrames.size()) >= maxFrames) {
                    Engine::Log::Error("AnimationStoryboard: more than %d frames; the rest is left out", maxFrames);
                    return;
                }
                builtFrames.push_back(static_cast<int>(frame));
                // Tested after the frame is added, which makes the end inclusive: 5 to 3 gives 5,
                // 4, 3.
                if (frame == item.endFrame) break;
            }
        }
    }
}

int AnimationStoryboard::framesCount() {
    BuildIfNeeded();
    return static_cast<int>(builtFrames.size());
}

int AnimationStoryboard::GetFrame(int index) {
    BuildIfNeeded();
    if (index < 0 || index >= static_cast<int>(builtFrames.size())) {
        Engine::Log::Error("AnimationStoryboard: frame index %d is outside its %d frames", index,
                           static_cast<int>(builtFrames.size()));
        return -1;
    }
    return builtFrames[static_cast<std::size_t>(index)];
}

int AnimationStoryboard::GetFrame(float progress, bool reverse) {
    BuildIfNeeded();
    const int count = static_cast<int>(builtFrames.size());
    // AnimInd logs an index outside the list itself.
    const int index = Sprites::AnimInd(progress, count, reverse);
    // With an empty list no index passes this test, so the result is -1.
    if (index < 0 || index >= count) return -1;
    return builtFrames[static_cast<std::size_t>(index)];
}

}  // namespace HalvernTools
