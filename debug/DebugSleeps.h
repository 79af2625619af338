#pragma once

// An artificial per-frame sleep that makes the game behave like a slower device: while sleepMS is
// above 0 the main thread sleeps that many milliseconds in every frame step of the DebugSleeps
// object, which setting a positive value creates once ("DebugSleeps") when none exists and which
// stays across scene loads.
// DebugSleepsView shows "sleep = <ms>" and sets it from its input (a text that is not a whole
// number does nothing). Main thread only.

#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "foundation/ComponentHasInstance.h"

namespace HalvernTools::DebugTools {

class DebugSleeps final : public ComponentHasInstance<DebugSleeps> {
public:
    // The longest sleep a frame takes, so a mistyped value cannot stall the game for good.
    static constexpr int maxSleepMS = 10000;

    [[nodiscard]] static int sleepMS() noexcept { return _sleepMS; }
    // Values above maxSleepMS are taken as maxSleepMS (with a warning); 0 or less sleeps not.
    static void SetSleepMS(int value);

    void Update() override;

private:
    static inline int _sleepMS = 0;
};

class DebugSleepsView final : public Engine::Component {
public:
    Engine::Handle<Engine::Label> curr;
    Engine::Handle<Engine::InputField> input;
    Engine::Handle<Engine::Button> set;

    void Awake() override;
    void OnSetPressed();

private:
    void UpdateView();
    Engine::Connection setClicked;
};

}  // namespace HalvernTools::DebugTools
