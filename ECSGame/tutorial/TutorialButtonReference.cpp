#include "ECSGame/tutorial/TutorialButtonReference.h"

#include <utility>

#include "engine/base/Log.h"

namespace HalvernTools::ECSGame::Tutorial {

namespace {

// Clears a flag when the scope ends, also when the call in between throws.
class FlagScope final {
public:
    explicit FlagScope(bool& target) noexcept : flag(target) { flag = true; }
    ~FlagScope() { flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag;
};

}  // namespace

TutorialButtonAbstarct* TutorialButtonReference::Target() {
    TutorialButtonAbstarct* target = tutorialButton.Get();
    if (target != nullptr && !forwarding) return target;
    if (!missingLogged) {
        missingLogged = true;
        if (target == nullptr) {
            Engine::Log::Error("TutorialButtonReference: '%s' has no tutorialButton", name().c_str());
        } else {
            Engine::Log::Error("TutorialButtonReference: '%s' refers back to itself", name().c_str());
        }
    }
    return nullptr;
}

void TutorialButtonReference::OnPointerClick(Engine::PointerEventData& eventData) {
    TutorialButtonAbstarct* target = Target();
    if (target == nullptr) return;
    const FlagScope scope(forwarding);
    target->OnPointerClick(eventData);
}

Engine::Task<void> TutorialButtonReference::PressingButton(std::string text) {
    TutorialButtonAbstarct* target = Target();
    if (target == nullptr) co_return;
    Engine::Task<void> forwarded;
    {
        // The target's routine starts inside this call, so a chain that comes back here is seen.
        const FlagScope scope(forwarding);
        forwarded = target->PressingButton(std::move(text));
    }
    co_await std::move(forwarded);
}

}  // namespace HalvernTools::ECSGame::Tutorial
