#include "ECSGame/tutorial/TutorialButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace HalvernTools::ECSGame::Tutorial {

void TutorialButton::OnPointerClick(Engine::PointerEventData& /*eventData*/) {
    if (onPressed) onPressed();
}

Engine::Task<void> TutorialButton::PressingButton(std::string text) {
    const Engine::Handle<TutorialButton> self(this);
    Highlighter* templateCopy = highlighterTemplate.Get();
    if (templateCopy == nullptr) co_return;
    Highlighter& made = templateCopy->CreateInstance();
    highlighter = &made;
    const Engine::Handle<Highlighter> copy(&made);
    co_await made.PressingButton(*this, std::move(text), dynamic, Highlighter::Side::bottom);
    if (Highlighter* live = copy.Get()) Engine::Runtime::Current().Destroy(&live->gameObject());
    if (TutorialButton* button = self.Get()) button->highlighter = nullptr;
}

}  // namespace HalvernTools::ECSGame::Tutorial
