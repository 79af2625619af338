/*
 * Sizes and places the children of rows and columns in two steps: measuring collects the minimum,
 * preferred and flexible size of each child, and arranging shares the group's rectangle out among
 * them. Measuring recurses, since a child that is itself a group answers from its own children.
 * The results are cached per axis for the length of a layout pass, so a parent's question and the
 * group's own arranging share one computation. Arranging finishes x before it turns to y.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/detail/UiPass.h"

namespace Engine {
namespace {

// A disabled component counts as absent, so a switched-off layout element neither overrides sizes
// nor takes its child out of the group.
bool Active(const Component* component) { return component != nullptr && component->isActiveAndEnabled(); }

}  // namespace

// --- Section: LayoutGroup ---

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> result;
    for (Transform* child : transform().children()) {
        RectTransform* rect = AsRectTransform(child);
        if (rect == nullptr || !rect->gameObject().activeInHierarchy()) continue;
        const LayoutElement* element = rect->attachments().layoutElement;
        if (Active(element) && element->ignoreLayout) continue;
        result.push_back(rect);
    }
    return result;
}

// The attachment is how LayoutUtility::GetSizes finds this group when a parent group measures it;
// OnDestroy clears it again.
void LayoutGroup::Awake() {
    UiSystem::EnsureRectTransform(gameObject()).attachments().layoutGroup = this;
    UiSystem::EnsureInstalled();
}
void LayoutGroup::OnEnable() { UiSystem::MarkChanged(); }
void LayoutGroup::OnDisable() { UiSystem::MarkChanged(); }

void LayoutGroup::OnDestroy() { detail::ClearAttachment(transform(), &detail::RectAttachments::layoutGroup, this); }

// --- Section: rows and columns ---

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes sizes;
    if (!control) {
        // A child whose size is not controlled reports its present size as both minimum and
        // preferred, so it cannot be squeezed but still takes up its room.
        sizes.min = child.sizeDelta()[axis];
        sizes.preferred = sizes.min;
    } else {
        sizes = LayoutUtility::GetSizes(child, axis);
    }
    // Raises a weight of 0 to 1 but keeps a larger one, so a child with weight 3 still gets three
    // times the share of a child without its own.
    if (forceExpand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

std::vector<HorizontalOrVerticalLayoutGroup::Child> HorizontalOrVerticalLayoutGroup::Children() const {
    std::vector<Child> children;
    children.reserve(transform().children().size());
    for (Transform* child : transform().children()) {
        RectTransform* rect = AsRectTransform(child);
        if (rect == nullptr || !rect->gameObject().activeInHierarchy()) continue;
        const LayoutElement* element = rect->attachments().layoutElement;
        if (Active(element) && element->ignoreLayout) continue;
        children.push_back({rect, {}});
    }
    // Reversing the list here turns the placing order around and leaves the hierarchy as it is.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    return children;
}

// The reference points into the cache of this axis, so a later call for the same axis may rewrite
// it. The axes have separate entries, which lets Arrange hold both.
const HorizontalOrVerticalLayoutGroup::Measured& HorizontalOrVerticalLayoutGroup::MeasureAxis(int axis) const {
    Measured& cache = measured[axis];
    const std::uint64_t pass = detail::UiPass::CurrentLayoutPass();
    if (pass != 0 && cache.pass == pass) return cache;
    cache.pass = pass;
    cache.children = Children();
    for (Child& child : cache.children) child.sizes = ChildSizes(*child.rect, axis);
    cache.totals = Totals(axis, cache.children);
    return cache;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Totals(int axis, const std::vector<Child>& children) const {
    const auto combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    // True when the axis runs across the group: x for a column, y for a row. Across, the largest
    // child decides the total; along, the children add up.
    const bool alongOtherAxis = isVertical != (axis == 1);
    LayoutSizes total{combinedPadding, combinedPadding, 0.0f};
    for (const Child& child : children) {
        const LayoutSizes& sizes = child.sizes;
        if (alongOtherAxis) {
            total.min = std::max(sizes.min + combinedPadding, total.min);
            total.preferred = std::max(sizes.preferred + combinedPadding, total.preferred);
            total.flexible = std::max(sizes.flexible, total.flexible);
        } else {
            // Each child adds a spacing, one more than there are gaps, and the extra one is taken
            // off after the loop. Three children of 50 with spacing 10 and padding 20 give 20 +
            // 180 - 10 = 190.
            total.min += sizes.min + spacing;
            total.preferred += sizes.preferred + spacing;
            total.flexible += sizes.flexible;
        }
    }
    if (!alongOtherAxis && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateSizes(int axis) const { return MeasureAxis(axis).totals; }

void HorizontalOrVerticalLayoutGroup::Arrange() {
    RectTransform& own = UiSystem::EnsureRectTransform(gameObject());
    const Rect ownRect = own.rect();
    const Measured& horizontal = MeasureAxis(0);
    for (const Child& child : horizontal.children) detail::UiPass::TakeOverPosition(*child.rect, ownRect);
    ArrangeAxis(0, horizontal.children, horizontal.totals, ownRect);
    // Unless a parent has already asked for y in this pass, heights are measured after the widths
    // have been set.
    const Measured& vertical = MeasureAxis(1);
    ArrangeAxis(1, vertical.children, vertical.totals, ownRect);
}

void HorizontalOrVerticalLayoutGroup::ArrangeAxis(int axis, const std::vector<Child>& children,
                                                  const LayoutSizes& total, const Rect& own) const {
    const float size = own.size()[axis];
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = AlignmentOnAxis(childAlignment, axis);
    const auto combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const auto startPadding = static_cast<float>(axis == 0 ? padding.left : padding.top);
    const bool alongOtherAxis = isVertical != (axis == 1);
    // Turns leftover room into a start position. With size 200, padding 10 on both sides and 100
    // required, 80 is left over, so an alignment of 0.5 starts at 10 + 40 = 50.
    auto startOffset = [&](float requiredWithoutPadding) {
        const float surplus = size - (requiredWithoutPadding + combinedPadding);
        return startPadding + surplus * alignment;
    };
    auto place = [&](RectTransform& child, float position, float childSize) {
        if (control) {
            detail::UiPass::SetChildAlongAxis(child, axis, position, childSize);
        } else {
            const float current = child.sizeDelta()[axis];
            // The child keeps its size and is aligned within its slot: 40 wide in a slot of 100 at
            // alignment 0.5, it moves by 30.
            detail::UiPass::SetChildAlongAxis(child, axis, position + (childSize - current) * alignment, current);
        }
    };

    if (alongOtherAxis) {
        const float inner = size - combinedPadding;
        for (const Child& child : children) {
            const LayoutSizes& sizes = child.sizes;
            // A child without flexible weight stops growing at its preferred size; a flexible one
            // may fill the inner room. With 180 inside, minimum 50 and preferred 100, it gets 100,
            // or 180 when flexible.
            const float required = Mathf::Clamp(inner, sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred);
            place(*child.rect, startOffset(required), required);
        }
        return;
    }

    float position = startPadding;
    float flexibleMultiplier = 0.0f;
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        // Spare room moves the whole run when no child is flexible; otherwise it is split by
        // weight, so a surplus of 90 over weights 1 and 2 adds 30 and 60.
        if (total.flexible == 0.0f) {
            // The padding is subtracted because the total already contains it and startOffset adds
            // it again.
            position = startOffset(total.preferred - combinedPadding);
        } else if (total.flexible > 0.0f) {
            flexibleMultiplier = surplus / total.flexible;
        }
    }
    float minMaxLerp = 0.0f;
    // Below the preferred total, children shrink towards their minimum by the same fraction:
    // totals of 100 and 200 in a size of 150 give 0.5, so a child with 20 and 60 gets 40. Below
    // the minimum total the clamp holds them at their minimum and they overflow. Equal totals
    // would divide by zero.
    if (total.min != total.preferred) minMaxLerp = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    for (const Child& child : children) {
        const LayoutSizes& sizes = child.sizes;
        const float childSize =
            Mathf::Lerp(sizes.min, sizes.preferred, minMaxLerp) + sizes.flexible * flexibleMultiplier;
        place(*child.rect, position, childSize);
        position += childSize + spacing;
    }
}

// --- Section: sizes of an element ---

LayoutSizes LayoutUtility::GetSizes(const RectTransform& element, int axis) {
    LayoutSizes sizes;
    const detail::RectAttachments& attached = element.attachments();
    if (Active(attached.graphic)) sizes.preferred = std::max(sizes.preferred, attached.graphic->preferredSize()[axis]);
    if (Active(attached.layoutGroup)) {
        const LayoutSizes group = attached.layoutGroup->CalculateSizes(axis);
        sizes.min = std::max(sizes.min, group.min);
        sizes.preferred = std::max(sizes.preferred, group.preferred);
        sizes.flexible = std::max(sizes.flexible, group.flexible);
    }
    // A layout element's own values win over what the content asks for.
    if (const LayoutElement* overrides = attached.layoutElement; Active(overrides)) {
        const float min = axis == 0 ? overrides->minWidth : overrides->minHeight;
        const float preferred = axis == 0 ? overrides->preferredWidth : overrides->preferredHeight;
        const float flexible = axis == 0 ? overrides->flexibleWidth : overrides->flexibleHeight;
        // Zero counts as set: a preferred width of 0 replaces a label's own estimate, while a
        // negative one keeps it.
        if (min >= 0.0f) sizes.min = min;
        if (preferred >= 0.0f) sizes.preferred = preferred;
        if (flexible >= 0.0f) sizes.flexible = flexible;
    }
    // A minimum above the preferred size lifts it, so 80 and 50 become 80 and 80, and the
    // interpolation in ArrangeAxis never runs backwards.
    sizes.preferred = std::max(sizes.min, sizes.preferred);
    return sizes;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { detail::UiPass::LayoutSubtree(root); }

}  // namespace Engine
