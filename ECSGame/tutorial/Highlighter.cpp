/*
 * Places a mask over a tutorial button and keeps the highlight going until the button is pressed
 * or the highlight is cancelled. PressingButton sets up the mask, the text and the button's
 * callback, then polls two flags once per frame: the shared one set by the callback and the
 * cancelled member set by Cancel. UpdatePosition does the geometry, converting the button's
 * corners into the space of the mask's parent. It runs before the mask is shown, on screen size
 * changes and, for dynamic highlights, in each waiting frame.
 */
#include "ECSGame/tutorial/Highlighter.h"

#include <memory>
#include <optional>
#include <utility>

#include "ECSGame/tutorial/TutorialAssistantView.h"
#include "ECSGame/tutorial/TutorialButton.h"
#include "ECSGame/tutorial/TutorialManager.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/UI.h"
#include "ui/UIUtils.h"

namespace HalvernTools::ECSGame::Tutorial {

void Highlighter::Awake() {
    ComponentHasInstance<Highlighter>::Awake();
    if (Engine::Label* label = helpText.Get()) label->gameObject().SetActive(false);
    if (Engine::RectTransform* mask = dimMaskRect.Get()) mask->gameObject().SetActive(false);
    highlighterCamera = UIUtils::GetUICamera(transform());
}

Highlighter& Highlighter::CreateInstance() const {
    TutorialManager* manager = TutorialManager::instance();
    // Without a tutorial manager the copy is made with no parent.
    return Engine::Instantiate(*this, manager == nullptr ? nullptr : &manager->transform());
}

void Highlighter::Cancel() {
    // Only a flag is set here; PressingButton does the cleanup itself, so the callback, text and
    // mask are undone in one place.
    if (Highlighter* live = instance()) live->cancelled = true;
}

bool Highlighter::shown() {
    const Highlighter* live = instance();
    const Engine::RectTransform* mask = live == nullptr ? nullptr : live->dimMaskRect.Get();
    return mask != nullptr && mask->gameObject().activeSelf();
}

float Highlighter::SideAngle(Side side) {
    switch (side) {
        case Side::top: return 180.0f;
        case Side::bottom: return 0.0f;
        case Side::right: return 90.0f;
        case Side::left: return -90.0f;
    }
    // Reached only by a value outside the enumerators, which is treated like bottom.
    return 0.0f;
}

void Highlighter::UpdatePosition() {
    TutorialButton* target = button.Get();
    Engine::RectTransform* mask = dimMaskRect.Get();
    // A screen size change can call this while no button is highlighted, and the mask then keeps
    // its place.
    if (target == nullptr || mask == nullptr) return;
    Engine::RectTransform* rect = target->rect();
    Engine::Transform* parent = mask->parent();
    if (rect == nullptr || parent == nullptr) return;
    const Engine::Rect area = rect->rect();
    const Engine::Matrix4x4 toWorld = rect->localToWorldMatrix();
    // Two opposite corners are enough, since only a centre and a size are derived from them.
    const Engine::Vector3 corners[2] = {toWorld.MultiplyPoint({area.xMin(), area.yMin(), 0.0f}),
                                        toWorld.MultiplyPoint({area.xMax(), area.yMax(), 0.0f})};
    const Engine::Camera* from = buttonCamera.Get();
    const Engine::Camera* to = highlighterCamera.Get();
    const Engine::RectTransform* parentRect = Engine::AsRectTransform(parent);
    Engine::Vector2 local[2];
    for (int i = 0; i < 2; ++i) {
        Engine::Vector3 point;
        // With one shared camera, or with either camera missing, no reprojection is done and the
        // world corner is converted straight into the parent's space.
        if (from == to || from == nullptr || to == nullptr) {
            point = parent->InverseTransformPoint(corners[i]);
        } else {
            // Seen through the button's camera, the corner is a screen point; the hole takes the
            // point where the highlighter camera's ray through it meets the overlay's plane. Keeping
            // the button camera's depth instead would misplace the hole whenever the two canvases
            // lie at different distances from their perspective cameras.
            const Engine::Vector3 screen = from->WorldToScreenPoint(corners[i]);
            const std::optional<Engine::Vector2> onOverlay =
                parentRect == nullptr
                    ? std::nullopt
                    : Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parentRect,
                                                                                       {screen.x, screen.y}, to);
            // When the parent is no RectTransform or the ray misses its plane, the corner is
            // unprojected with the button camera's depth after all, as a less exact fallback.
            point = onOverlay ? Engine::Vector3{onOverlay->x, onOverlay->y, 0.0f}
                              : parent->InverseTransformPoint(to->ScreenToWorldPoint(screen));
        }
        local[i] = {point.x, point.y};
    }
    // Corners at (10, 20) and (110, 60) with a margin of (8, 8) give a centre of (60, 40) and a
    // size of 108 by 48; the margin is a total, half of it on each side for a centred pivot.
    mask->SetAnchoredPosition({(local[0].x + local[1].x) * 0.5f, (local[0].y + local[1].y) * 0.5f});
    mask->SetSizeDelta({local[1].x - local[0].x + margin.x, local[1].y - local[0].y + margin.y});
}

Engine::Task<void> Highlighter::PressingButton(TutorialButton& target, std::string text, bool dynamic, Side side) {
    // Both objects can be destroyed while the routine waits, so after a wait they are reached only
    // through these handles, never through this or target.
    const Engine::Handle<Highlighter> self(this);
    const Engine::Handle<TutorialButton> pressedButton(&target);
    auto pressed = std::make_shared<bool>(false);
    if (Engine::RectTransform* mask = dimMaskRect.Get()) mask->SetLocalEulerAngles({0.0f, 0.0f, SideAngle(side)});
    button = &target;
    Engine::Camera* camera = UIUtils::GetUICamera(target.transform());
    buttonCamera = camera != nullptr ? camera : Engine::Camera::main();
    // The assistant, when the scene has one, shows the text instead of the help label.
    const bool withAssistant = TutorialAssistantView::instance() != nullptr;
    // The choice is kept for the whole highlight, so the end hides the same text display that was
    // used at the start.
    if (withAssistant) {
        TutorialAssistantView::Show(text);
    } else if (Engine::Label* label = helpText.Get()) {
        label->text = text;
        label->gameObject().SetActive(true);
    }
    // Placed before it is activated, so the mask does not appear at its previous position first.
    UpdatePosition();
    if (Engine::RectTransform* mask = dimMaskRect.Get()) mask->gameObject().SetActive(true);
    UI::DelayPressing(3);
    if (Engine::Label* label = helpText.Get(); !withAssistant && label != nullptr && dimMaskRect.Get() != nullptr) {
        Engine::RectTransform* labelRect = label->GetComponent<Engine::RectTransform>();
        const auto* parentRect = dynamic_cast<const Engine::RectTransform*>(dimMaskRect.Get()->parent());
        if (labelRect != nullptr && parentRect != nullptr) {
            const Engine::Vector2 at = labelRect->anchoredPosition();
            // The mask's x is subtracted, so a hole further right moves the label's x left by the
            // same amount: a parent 800 wide and a mask at x 100 give 300. The y is kept.
            labelRect->SetAnchoredPosition(
                {parentRect->rect().width * 0.5f - dimMaskRect.Get()->anchoredPosition().x, at.y});
        }
    }
    // The callback holds only a shared flag, so it never points into a destroyed copy.
    target.onPressed = [pressed] { *pressed = true; };
    while (true) {
        Highlighter* live = self.Get();
        if (live == nullptr) {
            // The highlighter is gone, but the button may live on and must not keep a callback for
            // a finished highlight.
            if (TutorialButton* stillThere = pressedButton.Get()) stillThere->onPressed = nullptr;
            co_return;
        }
        // Tested before the first wait as well, so a copy that is already cancelled ends without
        // waiting a frame.
        if (*pressed || live->cancelled) {
            if (TutorialButton* stillThere = pressedButton.Get()) stillThere->onPressed = nullptr;
            if (withAssistant) {
                TutorialAssistantView::Hide();
            } else if (Engine::Label* label = live->helpText.Get()) {
                label->gameObject().SetActive(false);
            }
            if (Engine::RectTransform* mask = live->dimMaskRect.Get()) mask->gameObject().SetActive(false);
            // With no button set, later UpdatePosition calls return early.
            live->button = nullptr;
            co_return;
        }
        // A static highlight skips this and follows the button only when the screen size changes.
        if (dynamic) live->UpdatePosition();
        co_await Engine::WaitForEndOfFrame();
    }
}

}  // namespace HalvernTools::ECSGame::Tutorial
