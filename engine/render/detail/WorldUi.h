#pragma once

// How one camera draws the world mesh of the UI frame (world canvases and sprite renderers): its
// blocks by sorting order, then far to near from the camera (in building order where both tie),
// each block's draws in their own order; neighbouring draws that share a clip and can share a
// picture become one. Not API: used by the GL renderer.

#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/detail/UiDrawBuilder.h"

namespace Engine::detail {

// Appends the camera's draws to draws and their indices (copied from the world mesh) to indices;
// the draws' firstIndex counts into indices. view is the camera's world-to-view matrix (looking
// down -z).
void OrderWorldDraws(const UiFrame& frame, const Matrix4x4& view, std::vector<std::uint32_t>& indices,
                     std::vector<UiDraw>& draws);

}  // namespace Engine::detail
