#include "ECSGame/GameTimeController.h"

#include "ECSGame/ECSUtils.h"
#include "ECSGame/GameRoot.h"
#include "ECSGame/GameTime.h"
#include "engine/time/WallClock.h"

namespace HalvernTools::ECSGame {
namespace {

constexpr float ticksPerSecond = 10000000.0f;

}  // namespace

Engine::Entity GameTimeController::e() { return ECSUtils::GetSingleEntity<GameTimeData>(false); }

GameTimeData GameTimeController::data() { return ECSUtils::GetComponentData<GameTimeData>(e()); }

void GameTimeController::InitDefault() { ECSUtils::CreateEntity(GameTimeData{-1, 0.0f, 0.0f}); }

void GameTimeController::OnInited() {
    Controller::OnInited();
    UpdateTime(true);
}

void GameTimeController::OnUpdate() { UpdateTime(false); }

void GameTimeController::UpdateTime(bool initing) {
    ECSUtils::ModifyComponent<GameTimeData>(e(), [&](GameTimeData& time) {
        const float dt = GameTime::deltaTime();
        time.totalOnlineTime += dt;
        totalTime = time.totalOnlineTime + time.totalOfflineTime;
        const std::int64_t now = Engine::WallClock::Current().UtcNowTicks();
        if (time.lastOnlineTimestamp == -1) {
            ApplyOfflineTimePrivate(0.0f, OfflineType::FirstLaunch);
        } else {
            float gap = static_cast<float>(now - time.lastOnlineTimestamp) / ticksPerSecond - dt;
            if (gap > minOfflineSeconds() || initing) {
                // A clock set back since the last update gives a negative gap: nothing was spent away.
                if (!(gap > 0.0f)) gap = 0.0f;
                time.totalOfflineTime += gap;
                ApplyOfflineTimePrivate(gap, initing ? OfflineType::AppClosed : OfflineType::AppOutOfFocus);
            }
        }
        time.lastOnlineTimestamp = now;
    });
}

void GameTimeController::ApplyOfflineTimePrivate(float seconds, OfflineType type) {
    GameRoot<>* running = root();
    if (running == nullptr) return;
    // Receivers may change the store, but not the controller list, which only a world
    // initialisation rebuilds; walk a copy all the same.
    const std::vector<Controller*> receivers = running->controllers();
    for (Controller* controller : receivers) {
        if (auto* receiver = dynamic_cast<IOfflineTimeReceiver*>(controller)) receiver->ApplyOfflineTime(seconds, type);
    }
}

}  // namespace HalvernTools::ECSGame
