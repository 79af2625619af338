#pragma once

// Layout groups place the active children of their object in a row (horizontal) or a column
// (vertical), inside the padding and with spacing between them, at every UI pass (and on
// LayoutRebuilder::ForceRebuildLayoutImmediate). Children with an enabled LayoutElement that
// ignores layout are left alone.
//   - childControlWidth / Height: the group sets the children's sizes from their minimum,
//     preferred and flexible sizes (LayoutUtility); otherwise a child keeps its size.
//   - childForceExpandWidth / Height: every child is flexible, so spare room is shared out.
//   - childAlignment: where the children sit when they leave room over.
// Children are anchored to the group's top-left corner as they are placed.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

class RectTransform;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    [[nodiscard]] int horizontal() const noexcept { return left + right; }
    [[nodiscard]] int vertical() const noexcept { return top + bottom; }
};

// Minimum, preferred and flexible size along one axis.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The children the group places, in order.
    [[nodiscard]] std::vector<RectTransform*> rectChildren() const;
    // The group's own sizes along an axis (0 x, 1 y), from its children.
    [[nodiscard]] virtual LayoutSizes CalculateSizes(int axis) const = 0;
    // Places the children inside the group's rectangle.
    virtual void Arrange() = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

    [[nodiscard]] LayoutSizes CalculateSizes(int axis) const override;
    void Arrange() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool isVerticalGroup) noexcept : isVertical(isVerticalGroup) {}

private:
    struct Child {
        RectTransform* rect;
        LayoutSizes sizes;   // along the axis being worked on
    };
    // The children with their sizes along one axis and the group's totals. Inside a layout pass
    // they are measured once (a parent asks before the group arranges itself), outside every time.
    struct Measured {
        std::uint64_t pass = 0;
        std::vector<Child> children;
        LayoutSizes totals;
    };
    [[nodiscard]] std::vector<Child> Children() const;
    [[nodiscard]] LayoutSizes ChildSizes(const RectTransform& child, int axis) const;
    [[nodiscard]] const Measured& MeasureAxis(int axis) const;
    [[nodiscard]] LayoutSizes Totals(int axis, const std::vector<Child>& children) const;
    void ArrangeAxis(int axis, const std::vector<Child>& children, const LayoutSizes& total, const Rect& own) const;
    bool isVertical;
    mutable Measured measured[2];
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() noexcept : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() noexcept : HorizontalOrVerticalLayoutGroup(true) {}
};

// The sizes layout groups read from an element: the largest of its layout element's set values,
// its graphic's preferred size and its own layout group's sizes (minimum and flexible 0 by default).
class LayoutUtility final {
public:
    [[nodiscard]] static LayoutSizes GetSizes(const RectTransform& element, int axis);
    [[nodiscard]] static float GetMinSize(const RectTransform& element, int axis) {
        return GetSizes(element, axis).min;
    }
    [[nodiscard]] static float GetPreferredSize(const RectTransform& element, int axis) {
        return GetSizes(element, axis).preferred;
    }
    [[nodiscard]] static float GetFlexibleSize(const RectTransform& element, int axis) {
        return GetSizes(element, axis).flexible;
    }
};

// Runs the layout groups of a subtree at once instead of at the next UI pass.
class LayoutRebuilder final {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace Engine
