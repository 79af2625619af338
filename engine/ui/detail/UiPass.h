#pragma once

// The traversal behind the UI passes (see UiSystem.h): walks a canvas tree parents first, brings
// every rect transform's local position in line with its anchored values, runs layout groups
// and collects the draw list. Not API: used by UiSystem and the layout groups only.

#include <cstdint>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/math/Rect.h"
#include "engine/ui/UiState.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

class RectTransform;

namespace detail {

// The current runtime's UI state, else the one used while no runtime runs.
[[nodiscard]] UiState& CurrentUiState() noexcept;

class UiPass final {
public:
    // Rebuilds the draw list; with layout, fits the root canvases and runs the layout groups first.
    static void Build(bool layout);
    // Layout groups of one subtree, now.
    static void LayoutSubtree(RectTransform& root);
    // Non-zero while a layout traversal runs, different for each; layout groups key what they
    // measured on it.
    [[nodiscard]] static std::uint64_t CurrentLayoutPass() noexcept;

    // For layout groups: a child's position written through the plain transform is taken over
    // before the group places it.
    static void TakeOverPosition(RectTransform& child, const Rect& parentRect);
    // Anchors the child to the left (axis 0) or top (axis 1) edge of its parent, inset by
    // position, with the given size. The change reaches the child's local position when the
    // traversal visits it.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);

private:
    struct Inherited {
        Matrix4x4 world;
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        int batch = 0;
        int clip = -1;
    };
    struct Context {
        bool layout = false;
        bool collect = true;
        UiDrawList* list = nullptr;
    };
    static void Visit(Transform& node, const Rect& parentRect, const Inherited& inherited, bool isRoot,
                      Context& context);
    // A content size fitter on the node sizes it to its content.
    static void FitSize(RectTransform& node, Vector2 parentSize);
};

}  // namespace detail
}  // namespace Engine
