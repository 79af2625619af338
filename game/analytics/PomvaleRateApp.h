#pragma once

#include "ECSGame/Controller.h"
#include "engine/entities/Entity.h"

namespace Pomvale {

// The rate-us record: how often the rate-us window was closed and when. A world without the
// record (a save from a build before it) gets one with zeros.
class PomvaleRateApp final : public HalvernTools::ECSGame::Controller {
public:
    // It has no per-update work of its own.
    [[nodiscard]] int updateEvery() const override { return 30; }
    [[nodiscard]] bool ToShow() const { return false; }

    void InitDefault() override;
    void OnInited() override;
    // showTimes + 1, and lastShownTime = the game-time controller's total time.
    void IncrementShown();
    // showTimes = 3.
    void NeverShowAgain();

private:
    static void CreateRecord();
    [[nodiscard]] static Engine::Entity Record();
};

}  // namespace Pomvale
