/*
 * Keeps the well's refill stamp and its water together on one record. Each access finds that
 * record again through Entity, so no handle goes stale when a new world replaces it. WellDepot
 * turns the time since the stamp into water and then moves the stamp on.
 */
#include "game/depots/WellController.h"

#include "ECSGame/ECSUtils.h"
#include "engine/time/WallClock.h"
#include "game/depots/SimpleDepotData.h"
#include "game/depots/SimpleDepotsController.h"
#include "game/depots/WellData.h"

namespace Pomvale {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;

namespace {
constexpr int fullWell = 10000000;
constexpr double ticksPerSecond = 1.0e7;
}  // namespace

void WellController::InitDefault() {
    Controller::InitDefault();
    const Engine::Entity record = ECSUtils::CreateEntity(WellData{Now()});
    SimpleDepotsController::CreateDepot(record, HcUtils::ResourceType::Water, fullWell, fullWell);
}

Engine::Entity WellController::Entity() { return ECSUtils::GetSingleEntity<WellData>(false); }

std::int64_t WellController::Now() { return Engine::WallClock::Current().LocalNowTicks(); }

std::int64_t WellController::LastRaiseTime() { return ECSUtils::GetComponentData<WellData>(Entity()).lastRaiseTime; }

double WellController::SecondsPassed() { return SecondsBetween(LastRaiseTime(), Now()); }

double WellController::SecondsBetween(std::int64_t from, std::int64_t to) noexcept {
    // Subtracting as integers first keeps single ticks: present-day stamps are near 6e17, beyond
    // the 2^53 up to which a double holds every integer. A gap of 25000000 ticks gives 2.5
    // seconds.
    std::int64_t gap = 0;
    // The stamp comes from the save file: a gap beyond the tick range is taken in double instead.
    if (__builtin_sub_overflow(to, from, &gap)) {
        return (static_cast<double>(to) - static_cast<double>(from)) / ticksPerSecond;
    }
    return static_cast<double>(gap) / ticksPerSecond;
}

void WellController::SaveLastRasedTime() { SaveLastRasedTime(Now()); }

void WellController::SaveLastRasedTime(std::int64_t ticks) {
    // The moment may lie before now: WellDepot passes one to carry an unearned fraction over.
    ECSUtils::ModifyComponent<WellData>(Entity(), [ticks](WellData& data) { data.lastRaiseTime = ticks; });
}

int WellController::WaterAmount() { return SimpleDepotsController::GetData(Entity()).Amount; }

}  // namespace Pomvale
