#include "game/depots/WellDepot.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "ECSGame/ECSUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/UtilsRandom.h"
#include "game/GameConfig.h"
#include "game/PomvaleRoot.h"
#include "game/depots/SimpleDepotsController.h"
#include "game/depots/WellConfig.h"
#include "game/depots/WellController.h"
#include "game/depots/WellData.h"

namespace Pomvale {
namespace {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;

constexpr int hundredthsPerUnit = 100;
constexpr double ticksPerSecond = 1.0e7;

// Hundredths a second, in single precision as the config's rate is.
float RefillRate() { return GameConfig<WellConfig>().WaterLevel_UpPerSecond * 100.0f; }

}  // namespace

Engine::Transform* WellDepot::SourceTransform() { return &transform(); }

void WellDepot::Spend(HcUtils::ResourceType /*type*/) {
    if (Amount() > 0) SetAmount(Amount() - hundredthsPerUnit);
}

std::shared_ptr<HcUtils::TransferPair> WellDepot::Transfer(HcUtils::IDepot& other,
                                                           HcUtils::ResourceType /*requested*/) {
    if (!IsTransferAvailable(other) || IsLocked(other)) return nullptr;
    const int count = std::min(Amount() / hundredthsPerUnit, other.FreeSpace());
    if (count <= 0) return nullptr;
    return Transfer(other, count);
}

float WellDepot::waterBiasPerDrop() const {
    return GameConfig<WellConfig>().WaterLevel_DownPerVolume * -1.0e-7f * 100.0f;
}

float WellDepot::waterRestorePerSecond() const { return GameConfig<WellConfig>().WaterLevel_UpPerSecond; }

Engine::Vector3 WellDepot::GetRandomSourcePosition() {
    const float x = HalvernTools::Utils::Random(-1.0f, 1.0f);
    const float z = HalvernTools::Utils::Random(-1.0f, 1.0f);
    return {x, 0.0f, z};
}

void WellDepot::Awake() {
    startPosition = transform().position();
    valuesChanged = ValuesChanged.Connect(this, &WellDepot::OnValuesChanged);
}

void WellDepot::Start() {
    PomvaleRoot* root = PomvaleRoot::instance();
    if (root != nullptr) {
        // A world reset (developer panel) makes a new record: take it, and its amount, again.
        worldListener = root->onWorldInited.Connect(this, &WellDepot::TakeRecord);
    }
    TakeRecord();
    OnValuesChanged();
}

void WellDepot::TakeRecord() {
    _entity = Engine::Entity::Null();
    PomvaleRoot* root = PomvaleRoot::instance();
    WellController* well = root != nullptr ? root->well : nullptr;
    if (well == nullptr) {
        if (!missingRecordLogged)
            Engine::Log::Error("WellDepot: no game root with a well controller; the well neither refills nor saves");
        missingRecordLogged = true;
        return;
    }
    _entity = well->Entity();
    SetAmount(SimpleDepotsController::GetData(_entity).Amount);
}

void WellDepot::OnDestroy() { worldListener.Reset(); }

void WellDepot::Update() {
    SimpleDepot::Update();
    Refill();
}

WellController* WellDepot::Controller() {
    if (_entity.IsNull()) return nullptr;
    PomvaleRoot* root = PomvaleRoot::instance();
    return root != nullptr ? root->well : nullptr;
}

void WellDepot::Refill() {
    WellController* well = Controller();
    if (well == nullptr) return;
    const std::int64_t now = WellController::Now();
    const std::int64_t last = well->LastRaiseTime();
    if (now == last) return;
    const float rate = RefillRate();
    // A clock set back drains nothing, and a rate of 0 or less adds nothing: time passes unearned.
    if (now < last || !(rate > 0.0f)) {
        well->SaveLastRasedTime(now);
        return;
    }
    const double seconds = WellController::SecondsBetween(last, now);
    const double earned = std::trunc(seconds * static_cast<double>(rate));
    // Less than a hundredth so far: the stamp stays, so the fraction counts next frame.
    if (earned < 1.0) return;
    const double room = static_cast<double>(Capacity()) - static_cast<double>(Amount());
    if (earned >= room) {
        // Full: the setter clamps at the capacity (raising Filled), and nothing is carried.
        const double add = std::min(earned, static_cast<double>(INT_MAX) - static_cast<double>(Amount()));
        SetAmount(Amount() + static_cast<int>(add));
        well->SaveLastRasedTime(now);
        return;
    }
    const int add = static_cast<int>(earned);
    SetAmount(Amount() + add);
    // The stamp moves by the time the added water took, never past now.
    const double took = std::floor(static_cast<double>(add) * ticksPerSecond / static_cast<double>(rate));
    well->SaveLastRasedTime(std::min(now, last + static_cast<std::int64_t>(took)));
}

void WellDepot::OnValuesChanged() {
    const float down = GameConfig<WellConfig>().WaterLevel_DownPerVolume;
    const float depth = static_cast<float>(FreeSpace()) * down * 1.0e-5f;
    const Engine::Vector3 target = startPosition + Engine::Vector3{0.0f, -1.0f, 0.0f} * depth;
    // One move a frame: a second change in the same frame (a drop leaving as the well refills)
    // moves again from where the surface stood at the frame's first change, towards the new target.
    const int frame = Engine::Time::frameCount();
    if (!surfaceMoved || frame != surfaceFrame) {
        surfaceMoved = true;
        surfaceFrame = frame;
        surfaceFrom = transform().position();
    }
    transform().SetPosition(Engine::Vector3::MoveTowards(surfaceFrom, target, Engine::Time::deltaTime()));
    if (_entity.IsNull()) return;
    SimpleDepotsController::SetAmount(_entity, Amount());
}

}  // namespace Pomvale
