#include "ECSGame/tutorial/Highlighter.h"

#include <utility>

#include "ECSGame/tutorial/TutorialButton.h"
#include "ECSGame/tutorial/TutorialManager.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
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
    return Engine::Instantiate(*this, manager == nullptr ? nullptr : &manager->transform());
}

void Highlighter::Cancel() {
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
    return 0.0f;
}

void Highlighter::UpdatePosition() {
    TutorialButton* target = button.Get();
    Engine::RectTransform* mask = dimMaskRect.Get();
    if (target == nullptr || mask == nullptr) return;
    Engine::RectTransform* rect = target->GetComponent<Engine::RectTransform>();
    Engine::Transform* parent = mask->parent();
    if (rect == nullptr || parent == nullptr) return;
    const Engine::Rect area = rect->rect();
    const Engine::Matrix4x4 toWorld = rect->localToWorldMatrix();
    Engine::Vector3 corners[2] = {toWorld.MultiplyPoint({area.xMin(), area.yMin(), 0.0f}),
                                  toWorld.MultiplyPoint({area.xMax(), area.yMax(), 0.0f})};
    const Engine::Camera* from = buttonCamera.Get();
    const Engine::Camera* to = highlighterCamera.Get();
    for (Engine::Vector3& corner : corners) {
        if (from != to && from != nullptr && to != nullptr) corner = to->ScreenToWorldPoint(from->WorldToScreenPoint(corner));
        corner = parent->InverseTransformPoint(corner);
    }
    mask->SetAnchoredPosition({(corners[0].x + corners[1].x) * 0.5f, (corners[0].y + corners[1].y) * 0.5f});
    mask->SetSizeDelta({corners[1].x - corners[0].x + margin.x, corners[1].y - corners[0].y + margin.y});
}

Engine::Task<void> Highlighter::PressingButton(TutorialButton& target, std::string text, bool dynamic, Side side) {
    const Engine::Handle<Highlighter> self(this);
    const Engine::Handle<TutorialButton> pressedButton(&target);
    auto pressed = std::make_shared<bool>(false);
    if (Engine::RectTransform* mask = dimMaskRect.Get()) mask->SetLocalEulerAngles({0.0f, 0.0f, SideAngle(side)});
    button = &target;
    Engine::Camera* camera = UIUtils::GetUICamera(target.transform());
    buttonCamera = camera != nullptr ? camera : Engine::Camera::main();
    if (Engine::Label* label = helpText.Get()) {
        label->text = text;
        label->gameObject().SetActive(true);
    }
    UpdatePosition();
    if (Engine::RectTransform* mask = dimMaskRect.Get()) mask->gameObject().SetActive(true);
    UI::DelayPressing(3);
    if (Engine::Label* label = helpText.Get(); label != nullptr && dimMaskRect.Get() != nullptr) {
        Engine::RectTransform* labelRect = label->GetComponent<Engine::RectTransform>();
        const auto* parentRect = dynamic_cast<const Engine::RectTransform*>(dimMaskRect.Get()->parent());
        if (labelRect != nullptr && parentRect != nullptr) {
            const Engine::Vector2 at = labelRect->anchoredPosition();
            labelRect->SetAnchoredPosition(
                {parentRect->rect().width * 0.5f - dimMaskRect.Get()->anchoredPosition().x, at.y});
        }
    }
    // The callback holds only a shared flag, so it never points into a destroyed copy.
    target.onPressed = [pressed] { *pressed = true; };
    while (true) {
        Highlighter* live = self.Get();
        if (live == nullptr) {
            if (TutorialButton* stillThere = pressedButton.Get()) stillThere->onPressed = nullptr;
            co_return;
        }
        if (*pressed || live->cancelled) {
            if (TutorialButton* stillThere = pressedButton.Get()) stillThere->onPressed = nullptr;
            if (Engine::Label* label = live->helpText.Get()) label->gameObject().SetActive(false);
            if (Engine::RectTransform* mask = live->dimMaskRect.Get()) mask->gameObject().SetActive(false);
            live->button = nullptr;
            co_return;
        }
        if (dynamic) live->UpdatePosition();
        co_await Engine::WaitForEndOfFrame();
    }
}

}  // namespace HalvernTools::ECSGame::Tutorial
