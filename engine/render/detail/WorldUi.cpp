/*
 * Builds one camera's index and draw lists from the frame's shared world mesh. Blocks are ranked
 * through an index array, so the frame itself stays untouched, and then each block's draws are
 * copied out in rank order, joined to the previous draw where state allows.
 */
#include "engine/render/detail/WorldUi.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Engine::detail {

void OrderWorldDraws(const UiFrame& frame, const Matrix4x4& view, std::vector<std::uint32_t>& indices,
                     std::vector<UiDraw>& draws) {
    const std::size_t blockCount = frame.blocks.size();
    std::vector<float> depth(blockCount);
    std::vector<std::size_t> order(blockCount);
    std::iota(order.begin(), order.end(), std::size_t{0});
    for (std::size_t i = 0; i < blockCount; ++i) {
        // The view looks down -z, so negating gives a distance that grows away from the camera:
        // view z -5 becomes depth 5.
        depth[i] = -view.MultiplyPoint3x4(frame.blocks[i].anchor).z;
        // Not a number would break the ordering; such a block is drawn as if at the camera.
        if (!std::isfinite(depth[i])) depth[i] = 0.0f;
    }
    // Stable, so blocks equal in both sorting order and depth keep their building order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const WorldBlock& x = frame.blocks[a];
        const WorldBlock& y = frame.blocks[b];
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        return depth[a] > depth[b];
    });
    // Draws already in the list on entry are never extended, only those appended from here on.
    const std::size_t firstOwn = draws.size();
    for (const std::size_t at : order) {
        const WorldBlock& block = frame.blocks[at];
        for (int d = block.firstDraw; d < block.firstDraw + block.drawCount; ++d) {
            const UiDraw& source = frame.world.draws[static_cast<std::size_t>(d)];
            if (source.indexCount == 0) continue;
            const auto begin = frame.world.indices.begin() + static_cast<std::ptrdiff_t>(source.firstIndex);
            const auto into = static_cast<std::uint32_t>(indices.size());
            indices.insert(indices.end(), begin, begin + static_cast<std::ptrdiff_t>(source.indexCount));
            if (draws.size() > firstOwn) {
                UiDraw& last = draws.back();
                // A draw without a picture joins with any picture: null, P, null under one clip
                // become a single draw with P, and a following Q starts a new one. Extending the
                // count suffices because the indices were just appended directly behind the last
                // draw's.
                if (last.clip == source.clip &&
                    (source.picture == nullptr || last.picture == nullptr || last.picture == source.picture)) {
                    if (source.picture != nullptr) last.picture = source.picture;
                    last.indexCount += source.indexCount;
                    continue;
                }
            }
            UiDraw draw = source;
            draw.firstIndex = into;
            draws.push_back(draw);
        }
    }
}

}  // namespace Engine::detail
