#pragma once

// A frame sequence described as ranges with repeats, for sprite animations that reuse frames.
// The frame list is built from the items on first use and kept: later changes to items are not
// seen. Building stops (with a log line) at maxFrames, so scene data naming absurd ranges cannot
// exhaust memory.

#include <vector>

namespace HalvernTools {

class AnimationStoryboard {
public:
    struct Item {
        int startFrame = 0;   // first frame number, included
        int endFrame = 0;     // last frame number, included; below startFrame the range runs down
        int _repeats = 1;
        [[nodiscard]] int repeats() const noexcept { return _repeats > 1 ? _repeats : 1; }
        // repeats * (|endFrame - startFrame| + 1), saturated at the int range.
        [[nodiscard]] int frames() const noexcept;
    };

    static constexpr int maxFrames = 1 << 20;

    std::vector<Item> items;   // in play order

    // The number of built frames.
    [[nodiscard]] int framesCount();
    // The frame number at index; -1 (logged) outside 0 ... framesCount - 1.
    [[nodiscard]] int GetFrame(int index);
    // The frame number at Sprites::AnimInd(progress, framesCount, reverse); -1 outside the list.
    [[nodiscard]] int GetFrame(float progress, bool reverse);
    [[nodiscard]] bool inited() const noexcept { return isBuilt; }

private:
    void BuildIfNeeded();

    std::vector<int> builtFrames;
    bool isBuilt = false;
};

}  // namespace HalvernTools
