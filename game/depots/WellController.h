#pragma once

#include <cstdint>

#include "ECSGame/Controller.h"
#include "engine/entities/Entity.h"

namespace Pomvale {

// The well record: when the well last refilled (local wall-clock ticks) and, as SimpleDepotData,
// its water in hundredths of a unit. The well's depot refills from the time passed since then.
class WellController final : public HalvernTools::ECSGame::Controller {
public:
    // A new game starts with a full well (10000000 hundredths) stamped now.
    void InitDefault() override;
    // The single record with WellData; fails with the single-entity message when missing or doubled.
    [[nodiscard]] Engine::Entity Entity();
    // The device's current local date and time, in 100-ns ticks (the engine's wall clock).
    [[nodiscard]] static std::int64_t Now();
    [[nodiscard]] std::int64_t LastRaiseTime();
    // (Now - LastRaiseTime) in seconds; negative when the clock was set back.
    [[nodiscard]] double SecondsPassed();
    // (to - from) in seconds, exact to the tick for any two stamps of the tick range.
    [[nodiscard]] static double SecondsBetween(std::int64_t from, std::int64_t to) noexcept;
    // Stamps the record with Now, or with the given moment (local ticks).
    void SaveLastRasedTime();
    void SaveLastRasedTime(std::int64_t ticks);
    // The record's saved amount, in hundredths.
    [[nodiscard]] int WaterAmount();
};

}  // namespace Pomvale
