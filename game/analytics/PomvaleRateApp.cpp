/*
 * Keeps a single world entity that counts and stamps the closes of the rate-us window. A new world
 * gets it in InitDefault, and OnInited adds it where a loaded world has none.
 */
#include "game/analytics/PomvaleRateApp.h"

#include "ECSGame/ECSUtils.h"
#include "ECSGame/GameTimeController.h"
#include "game/analytics/RateUsData.h"

namespace Pomvale {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;

void PomvaleRateApp::CreateRecord() { ECSUtils::CreateEntity(RateUsData{0, 0.0f}); }

Engine::Entity PomvaleRateApp::Record() { return ECSUtils::GetSingleEntity<RateUsData>(false); }

void PomvaleRateApp::InitDefault() {
    Controller::InitDefault();
    CreateRecord();
}

void PomvaleRateApp::OnInited() {
    Controller::OnInited();
    if (ECSUtils::GetSingleEntity<RateUsData>(true).IsNull()) CreateRecord();
}

void PomvaleRateApp::IncrementShown() {
    const auto* gameTime = Get<HalvernTools::ECSGame::GameTimeController>();
    // Without a game-time controller the close is stamped 0.
    const float now = gameTime == nullptr ? 0.0f : gameTime->totalTime;
    ECSUtils::ModifyComponent<RateUsData>(Record(), [now](RateUsData& data) {
        // The count stops at the largest 32-bit value, as signed overflow is undefined.
        if (data.showTimes < 2147483647) ++data.showTimes;
        data.lastShownTime = now;
    });
}

void PomvaleRateApp::NeverShowAgain() {
    ECSUtils::ModifyComponent<RateUsData>(Record(), [](RateUsData& data) { data.showTimes = 3; });
}

}  // namespace Pomvale
