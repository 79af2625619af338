/*
 * Runs a highlight from the button's side: it borrows an optional finger marker, creates a
 * highlighter copy, awaits it, and then releases both. While that wait lasts, the highlighter and
 * touch members let Update move the marker along with the hole. A click reaches the waiting
 * highlighter through onPressed, which the highlighter sets and clears.
 */
#include "ECSGame/tutorial/TutorialButton.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "services/input/TouchesView.h"

namespace HalvernTools::ECSGame::Tutorial {

void TutorialButton::OnPointerClick(Engine::PointerEventData& /*eventData*/) {
    if (onPressed) onPressed();
}

Engine::RectTransform* TutorialButton::rect() {
    // An empty result is not remembered as final; the lookup is repeated on the next call.
    if (!ownRect) ownRect = Engine::AsRectTransform(&transform());
    return ownRect.Get();
}

Engine::Task<void> TutorialButton::PressingButton(std::string text) {
    const Engine::Handle<TutorialButton> self(this);
    const Highlighter* original = highlighterTemplate.Get();
    if (original == nullptr) {
        Engine::Log::Error("TutorialButton: '%s' has no highlighter template", name().c_str());
        // Completes at once, so an awaiting caller goes on without any click.
        co_return;
    }
    Engine::Handle<TouchView> marker;
    if (showTouch) {
        if (TouchesView* markers = TouchesView::instance()) {
            TouchView& taken = markers->CreateTouch();
            taken.isTapping = true;
            marker = &taken;
        } else {
            Engine::Log::Warning("TutorialButton: '%s' shows no finger hint: the scene has no TouchesView",
                                 name().c_str());
        }
    }
    touch = marker;
    Highlighter& made = original->CreateInstance();
    highlighter = &made;
    // This local handle and marker outlive the button, whose own members cannot be read once it is
    // destroyed.
    const Engine::Handle<Highlighter> copy(&made);
    co_await made.PressingButton(*this, std::move(text), dynamic, Highlighter::Side::bottom);

    // The button may be gone by now; the copy and the marker are released all the same.
    if (Highlighter* live = copy.Get()) Engine::Runtime::Current().Destroy(&live->gameObject());
    if (TutorialButton* button = self.Get()) {
        button->highlighter = nullptr;
        button->touch = nullptr;
    }
    if (TouchView* shown = marker.Get()) {
        // A pooled marker goes back without its tapping loop, so its next user starts from rest.
        shown->isTapping = false;
        shown->Disappear();
    }
}

void TutorialButton::Update() {
    if (!showTouch) return;
    const Highlighter* copy = highlighter.Get();
    TouchView* marker = touch.Get();
    // Either one is empty before a highlight starts, after it ends, or when no marker could be
    // taken.
    if (copy == nullptr || marker == nullptr) return;
    const Engine::RectTransform* hole = copy->dimMaskRect.Get();
    if (hole == nullptr) return;
    const Engine::Rect area = hole->rect();
    const Engine::Vector3 corner = hole->localToWorldMatrix().MultiplyPoint({area.xMax(), area.yMin(), 0.0f});
    const Engine::Vector2 screen =
        Engine::RectTransformUtility::WorldToScreenPoint(copy->highlighterCamera.Get(), corner);
    // The shift is added after projection, so it does not scale with the canvas: a corner at (400,
    // 300) with a shift of (20, -10) puts the marker at (420, 290).
    marker->SetScreenPos({screen.x + touchShift.x, screen.y + touchShift.y});
}

}  // namespace HalvernTools::ECSGame::Tutorial
