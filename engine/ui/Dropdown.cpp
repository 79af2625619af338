/*
 * Keeps a chosen option index in step with its caption and shows the options as a pop-up list.
 * Show builds the list from new objects each time and Hide destroys it, so options changed while
 * it is open appear at the next opening. A left click on the control toggles the list; one on an
 * item goes through SetValue, which notifies listeners, and then Hide.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

// Sorts the open list above every other canvas.
constexpr int listSortingOrder = 30000;

// One item of an open list: a click chooses its option. It takes the press itself, so that the
// press does not go to the dropdown above it and the click stays on the item.
class DropdownItem final : public Component, public IPointerDownHandler, public IPointerClickHandler {
public:
    Handle<Dropdown> dropdownOwner;
    int index = 0;

    void OnPointerDown(PointerEventData& /*eventData*/) override {}

    void OnPointerClick(PointerEventData& eventData) override {
        if (eventData.button != PointerButton::Left) return;
        // Copied to the stack because SetValue runs listeners that may destroy this item, after
        // which its members must not be read.
        const Handle<Dropdown> chosenBy = dropdownOwner;
        Dropdown* dropdown = chosenBy.Get();
        if (dropdown == nullptr || !dropdown->IsInteractable()) return;
        dropdown->SetValue(index);
        // A listener of the change may have destroyed the dropdown, and this item with its list.
        if (Dropdown* still = chosenBy.Get()) still->Hide();
    }
};

RectTransform& MakeRect(const std::string& name, Transform& parent) {
    GameObject& object = GameObject::Create(name, &parent);
    return UiSystem::EnsureRectTransform(object);
}

}  // namespace

// With three options, 7 becomes 2 and -1 becomes 0. An empty list gives 0, so the result can still
// be one past the end and readers must check it.
int Dropdown::Clamped(int index) const noexcept {
    const int last = std::max(0, static_cast<int>(options.size()) - 1);
    return std::clamp(index, 0, last);
}

void Dropdown::SetValue(int index) {
    const int clamped = Clamped(index);
    // The clamped index is compared, so asking for 9 while the last of three options is chosen
    // raises no event.
    if (clamped == valueIndex) return;
    valueIndex = clamped;
    // Index and caption are both up to date before listeners run, so they see the new state.
    RefreshShownValue();
    onValueChanged.Invoke(valueIndex);
}

void Dropdown::SetValueWithoutNotify(int index) {
    valueIndex = Clamped(index);
    RefreshShownValue();
}

// The index returns to 0 without raising onValueChanged.
void Dropdown::ClearOptions() {
    options.clear();
    valueIndex = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) options.push_back({text, nullptr});
    // The index stays, but its text may have just come into being: on an empty dropdown, index 0
    // now names the first added option.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& added) {
    options.insert(options.end(), added.begin(), added.end());
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Label* caption = captionText.Get();
    if (caption == nullptr) return;
    const auto index = static_cast<std::size_t>(valueIndex);
    // An index without an option, as on an empty dropdown, clears the caption.
    caption->text = index < options.size() ? options[index].text : std::string();
}

void Dropdown::Show() {
    // A second list is not built while one is open.
    if (IsExpanded() || !isActiveAndEnabled() || !IsInteractable()) return;
    RectTransform& own = UiSystem::EnsureRectTransform(gameObject());
    const float height = itemHeight > 0.0f ? itemHeight : own.rect().height;
    RectTransform& listRect = MakeRect("Dropdown List", own);
    // The anchors span the bottom edge of the control and the pivot is the list's top, so the list
    // hangs below it. A sizeDelta width of 0 means the control's own width; four items of height
    // 30 make it 120 high.
    listRect.SetAnchorMin({0.0f, 0.0f});
    listRect.SetAnchorMax({1.0f, 0.0f});
    listRect.SetPivot({0.5f, 1.0f});
    listRect.SetSizeDelta({0.0f, height * static_cast<float>(options.size())});
    listRect.SetAnchoredPosition(Vector2::zero);
    Canvas& listCanvas = listRect.gameObject().AddComponent<Canvas>();
    // Without this flag the list would not be sorted by its own order, and could be covered by
    // other content.
    listCanvas.overrideSorting = true;
    listCanvas.sortingOrder = listSortingOrder;
    listRect.gameObject().AddComponent<Image>();
    for (std::size_t i = 0; i < options.size(); ++i) {
        RectTransform& itemRect = MakeRect("Item " + std::to_string(i) + ": " + options[i].text, listRect);
        itemRect.SetAnchorMin({0.0f, 1.0f});
        itemRect.SetAnchorMax({1.0f, 1.0f});
        itemRect.SetPivot({0.5f, 1.0f});
        itemRect.SetSizeDelta({0.0f, height});
        // Items are stacked down from the list's top: at height 30, item 2 starts at -60.
        itemRect.SetAnchoredPosition({0.0f, -height * static_cast<float>(i)});
        itemRect.gameObject().AddComponent<Image>();
        auto& item = itemRect.gameObject().AddComponent<DropdownItem>();
        // The item needs both its owner and its index to turn a click into a SetValue call.
        item.dropdownOwner = this;
        item.index = static_cast<int>(i);
        RectTransform& labelRect = MakeRect("Item Label", itemRect);
        labelRect.SetAnchorMin(Vector2::zero);
        labelRect.SetAnchorMax(Vector2::one);
        labelRect.SetSizeDelta(Vector2::zero);
        auto& label = labelRect.gameObject().AddComponent<Label>();
        label.text = options[i].text;
        // The text lets the pointer through to the item's image behind it.
        label.raycastTarget = false;
        // Items copy the caption's look as it is now; without a caption they keep the label
        // defaults.
        if (const Label* caption = captionText.Get()) {
            label.font = caption->font;
            label.fontSize = caption->fontSize;
            label.color = caption->color;
        }
    }
    list = &listRect.gameObject();
}

void Dropdown::Hide() {
    GameObject* open = list.Get();
    // Forgotten before the list is taken down, so a Hide reached again from the calls below finds
    // nothing to do.
    list.Reset();
    if (open == nullptr) return;
    // Switched off first, so the list disappears whatever the moment at which Destroy takes
    // effect.
    open->SetActive(false);
    ObjectStore::Current().Destroy(open);
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::Awake() {
    Selectable::Awake();
    // A stored index outside the options is corrected silently, with no event.
    valueIndex = Clamped(valueIndex);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The list is closed along with the control, since item clicks need a usable dropdown.
    Hide();
    Selectable::OnDisable();
}

}  // namespace Engine
