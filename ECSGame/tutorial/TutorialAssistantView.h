#pragma once

// The tutorial's assistant panel, one per scene: Show types a message letter by letter (real time,
// letterDelay per visible character; markup such as "<b>" appears at once, so the label never shows
// half a tag) and the player closes it with taps. With skipTextAnimationOnTap the first tap while
// typing shows the whole text, a further tap shows the close hint (canCloseParent), and releasing
// the primary pointer while the hint is shown hides the panel through the animator's "hide"
// trigger. Taps come from the touch manager's pointer-down event, listened to from creation to
// destruction. A routine outlives neither the panel nor a newer Show: it checks after every wait.

#include <set>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/Fwd.h"
#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Label.h"
#include "foundation/ComponentHasInstance.h"
#include "services/input/TouchesManager.h"

namespace HalvernTools::ECSGame::Tutorial {

class TutorialButtonAbstarct;

class TutorialAssistantView final : public ComponentHasInstance<TutorialAssistantView> {
public:
    // Declared for listeners; nothing raises it.
    static constexpr const char* HiddenEventName = "TutorialAssistantHidden";

    // All of these act on the live assistant and do nothing without one.
    // - Show: starts typing text without waiting; an empty text changes nothing.
    // - Hide: sets the "hide" trigger; the panel goes inactive once the animator's state has played.
    // - Hiding: Hide, then completes once the panel is inactive (or the assistant is gone).
    // - Showing: Show, waits duration seconds of real time, then Hiding.
    static void Show(std::string text);
    static void Hide();
    static Engine::Task<void> Hiding();
    static Engine::Task<void> Showing(std::string text, float duration);
    // The panel is shown; okShown: and so is the close hint; isBlocking: shown without the hint.
    [[nodiscard]] static bool shown();
    [[nodiscard]] static bool okShown();
    [[nodiscard]] static bool isBlocking();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    Engine::Handle<Engine::Label> textLabel;
    Engine::Handle<Engine::GameObject> parent;
    Engine::Handle<Engine::Animator> anim;
    Engine::Handle<Engine::GameObject> canCloseParent;
    float letterDelay = 0.1f;   // real seconds per visible character
    bool skipTextAnimationOnTap = true;
    Engine::Handle<TutorialButtonAbstarct> tutorialButton;   // kept for the scene; not used here

    bool isCutTextAnimation = false;
    bool canClose = false;
    bool isHiding = false;
    // Character positions (not bytes) of the text being typed that appear without a delay.
    static inline std::set<int> textIndsHidden;

private:
    [[nodiscard]] bool panelShown() const;
    [[nodiscard]] bool closeHintShown() const;
    void StartShowing(std::string text);
    void StartHiding();
    // Deactivates the panel once a hide has played out.
    void FinishHidingIfDone();
    void SetTrigger(const char* trigger);
    void OnInputDown();
    static Engine::Task<void> Typing(Engine::Handle<TutorialAssistantView> self, std::string text, int show);

    Engine::Connection inputDownListener;
    int showCount = 0;   // a typing routine stops once a newer Show has begun
};

}  // namespace HalvernTools::ECSGame::Tutorial
