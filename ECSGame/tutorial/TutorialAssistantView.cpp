#include "ECSGame/tutorial/TutorialAssistantView.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/tasks/Awaitables.h"
#include "foundation/AnimUtils.h"

namespace HalvernTools::ECSGame::Tutorial {

namespace {

// The byte offset where each character of a UTF-8 text ends, so typing never cuts a character in
// two. A character starts at every byte that is not a continuation byte.
std::vector<std::size_t> CharacterEnds(const std::string& text) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u) ends.push_back(i);
    }
    return ends;
}

// Character positions from every "<" up to and including the next ">" (to the end without one).
std::set<int> MarkupPositions(const std::string& text, const std::vector<std::size_t>& ends) {
    std::set<int> positions;
    bool inTag = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const char c = text[start];
        if (c == '<') inTag = true;
        if (inTag) positions.insert(static_cast<int>(i));
        if (c == '>') inTag = false;
        start = ends[i];
    }
    return positions;
}

// The mouse's primary button went up, or the first finger ended, in this frame.
bool PrimaryPointerReleased() {
    if (Engine::Input::GetMouseButtonUp(0)) return true;
    const std::vector<Engine::TouchPoint>& fingers = Engine::Input::touches();
    return !fingers.empty() && (fingers.front().phase == Engine::TouchPhase::Ended ||
                                fingers.front().phase == Engine::TouchPhase::Canceled);
}

bool ActiveInHierarchy(const Engine::Handle<Engine::GameObject>& object) {
    const Engine::GameObject* live = object.Get();
    return live != nullptr && live->activeInHierarchy();
}

void SetActive(const Engine::Handle<Engine::GameObject>& object, bool value) {
    if (Engine::GameObject* live = object.Get()) live->SetActive(value);
}

}  // namespace

// --- Section: static access ---

void TutorialAssistantView::Show(std::string text) {
    if (text.empty()) return;
    if (TutorialAssistantView* live = instance()) live->StartShowing(std::move(text));
}

void TutorialAssistantView::Hide() {
    if (TutorialAssistantView* live = instance()) live->StartHiding();
}

Engine::Task<void> TutorialAssistantView::Hiding() {
    const Engine::Handle<TutorialAssistantView> self(instance());
    Hide();
    while (true) {
        const TutorialAssistantView* live = self.Get();
        if (live == nullptr || !live->isHiding) co_return;
        co_await Engine::NextFrame();
    }
}

Engine::Task<void> TutorialAssistantView::Showing(std::string text, float duration) {
    Show(std::move(text));
    co_await Engine::WaitForSecondsRealtime(duration);
    co_await Hiding();
}

bool TutorialAssistantView::shown() {
    const TutorialAssistantView* live = instance();
    return live != nullptr && live->panelShown();
}

bool TutorialAssistantView::okShown() {
    const TutorialAssistantView* live = instance();
    return live != nullptr && live->panelShown() && live->closeHintShown();
}

bool TutorialAssistantView::isBlocking() { return shown() && !okShown(); }

// --- Section: lifecycle ---

void TutorialAssistantView::Awake() {
    ComponentHasInstance<TutorialAssistantView>::Awake();
    if (!skipTextAnimationOnTap) return;
    inputDownListener = TouchesManager::instance().onInputDown.Connect(this, &TutorialAssistantView::OnInputDown);
}

void TutorialAssistantView::OnDestroy() { inputDownListener.Reset(); }

void TutorialAssistantView::Update() {
    FinishHidingIfDone();
    if (panelShown() && closeHintShown() && PrimaryPointerReleased()) StartHiding();
}

// --- Section: showing and hiding ---

bool TutorialAssistantView::panelShown() const { return ActiveInHierarchy(parent); }

bool TutorialAssistantView::closeHintShown() const { return ActiveInHierarchy(canCloseParent); }

void TutorialAssistantView::StartShowing(std::string text) {
    isCutTextAnimation = false;
    canClose = false;
    isHiding = false;
    if (Engine::Label* label = textLabel.Get()) label->text.clear();
    SetActive(parent, true);
    SetTrigger("show");
    SetActive(canCloseParent, false);
    textIndsHidden = MarkupPositions(text, CharacterEnds(text));
    ++showCount;
    Engine::StartDetached(Typing(Engine::Handle<TutorialAssistantView>(this), std::move(text), showCount));
}

void TutorialAssistantView::StartHiding() {
    SetTrigger("hide");
    isHiding = true;
    FinishHidingIfDone();
}

void TutorialAssistantView::FinishHidingIfDone() {
    if (!isHiding) return;
    // An animator that cannot advance (no controller, or switched off) counts as none, so the
    // panel never stays up waiting for it.
    const Engine::Animator* animator = anim.Get();
    const bool animates =
        animator != nullptr && animator->runtimeAnimatorController() != nullptr && animator->isActiveAndEnabled();
    if (animates && AnimUtils::IsPlaying(*animator)) return;
    SetActive(parent, false);
    isHiding = false;
}

void TutorialAssistantView::SetTrigger(const char* trigger) {
    Engine::Animator* animator = anim.Get();
    if (animator == nullptr) return;
    // The stand-in animator's trigger enters the state of that name; the zero update applies it now.
    animator->Play(trigger);
    animator->Update(0.0f);
}

void TutorialAssistantView::OnInputDown() {
    if (!isCutTextAnimation) {
        isCutTextAnimation = true;
    } else {
        canClose = true;
    }
}

// --- Section: typing ---

Engine::Task<void> TutorialAssistantView::Typing(Engine::Handle<TutorialAssistantView> self, std::string text,
                                                 int show) {
    // The panel as long as it lives and no newer Show has taken over; checked after every wait.
    const auto current = [self, show]() -> TutorialAssistantView* {
        TutorialAssistantView* live = self.Get();
        return live != nullptr && live->showCount == show ? live : nullptr;
    };
    const std::vector<std::size_t> ends = CharacterEnds(text);
    for (std::size_t i = 0; i < ends.size(); ++i) {
        TutorialAssistantView* live = current();
        if (live == nullptr) co_return;
        if (live->isCutTextAnimation) break;
        if (!textIndsHidden.contains(static_cast<int>(i))) {
            co_await Engine::WaitForSecondsRealtime(live->letterDelay);
            live = current();
            if (live == nullptr) co_return;
        }
        if (Engine::Label* label = live->textLabel.Get()) label->text = text.substr(0, ends[i]);
    }
    TutorialAssistantView* live = current();
    if (live == nullptr) co_return;
    if (live->isCutTextAnimation) {
        if (Engine::Label* label = live->textLabel.Get()) label->text = text;
        co_await Engine::WaitUntil([current] {
            const TutorialAssistantView* waiting = current();
            return waiting == nullptr || waiting->canClose;
        });
        live = current();
        if (live == nullptr) co_return;
    }
    SetActive(live->canCloseParent, true);
}

}  // namespace HalvernTools::ECSGame::Tutorial
