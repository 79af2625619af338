#include "game/depots/BasketDepot.h"

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/tasks/Awaitables.h"
#include "foundation/UtilsRandom.h"
#include "game/GameConfig.h"
#include "game/PomvaleRoot.h"
#include "game/player/PlayerCharacterController.h"
#include "game/player/PlayerConfig.h"
#include "kit/resources/IResource.h"

namespace Pomvale {
namespace {

constexpr float layerHeight = 0.12f;

float RandomAngle() { return HalvernTools::Utils::Random(-180.0f, 180.0f); }

PlayerCharacterController* Character() {
    PomvaleRoot* root = PomvaleRoot::instance();
    return root != nullptr ? root->character : nullptr;
}

}  // namespace

Engine::Transform* BasketDepot::Transform() {
    if (Engine::Transform* origin = originTr.Get()) return origin;
    return &transform();
}

void BasketDepot::ValidateValues() {
    StackDepot::ValidateValues();
    SetCapacity(GameConfig<PlayerConfig>().FruitsBasketVolume);
}

HcUtils::IResource* BasketDepot::CreateUnit(HcUtils::ResourceType type) {
    HcUtils::IResource* unit = StackDepot::CreateUnit(type);
    if (unit == nullptr) return nullptr;
    Engine::Transform& placed = unit->Transform();
    placed.SetParent(Transform(), false);
    placed.SetLocalPosition(GetUnitPosition(Amount()));
    const float x = RandomAngle();
    const float y = RandomAngle();
    const float z = RandomAngle();
    placed.SetLocalRotation(Engine::Quaternion::Euler(x, y, z));
    return unit;
}

void BasketDepot::Add(HcUtils::ResourceType type) {
    const int before = Amount();
    laying = true;
    StackDepot::Add(type);
    laying = false;
    if (Amount() != before) ContentsChanged.Invoke();
}

void BasketDepot::SetAmount(int value) {
    const int before = Amount();
    StackDepot::SetAmount(value);
    if (!laying && Amount() != before) ContentsChanged.Invoke();
}

std::vector<HcUtils::ResourceType> BasketDepot::FruitKinds() const {
    std::vector<HcUtils::ResourceType> kinds;
    for (const Engine::Handle<HcUtils::IResource>& unit : stack) {
        if (const HcUtils::IResource* fruit = unit.Get()) kinds.push_back(fruit->Type());
    }
    return kinds;
}

int BasketDepot::Refill(std::span<const HcUtils::ResourceType> fruit) {
    ValidateValues();
    // An amount the scene left unset counts as an empty basket.
    if (_amount < 0) _amount = 0;
    int laid = 0;
    for (const HcUtils::ResourceType kind : fruit) {
        if (Amount() >= Capacity()) break;
        // The amount first, as Add has it: the new fruit's place counts it.
        ++_amount;
        if (HcUtils::IResource* unit = CreateUnit(kind)) stack.emplace_back(unit);
        ++laid;
    }
    if (laid > 0) {
        ValuesChanged.Invoke();
        ContentsChanged.Invoke();
    }
    return laid;
}

// Layout of fruit n (1 for the first, integer divisions, d the fruit's diameter, PingPong(t, L)
// counting 0, 1, ..., L, L - 1, ..., 0, 1, ...):
//   row = n / countPerRow, layer = row / rowsPerLayer;
//   (PingPong(n, countPerRow) d - depotDimensions.x, 0.12 layer, PingPong(row, rowsPerLayer) d - depotDimensions.y)
// so the first fruit lies at (-0.05, 0, -0.15) and the ninth starts the second layer at 0.12.
Engine::Vector3 BasketDepot::GetUnitPosition(int n) const {
    // Layout values from the scene below 1 would divide by zero: they count as 1.
    const int perRow = _countPerRow < 1 ? 1 : _countPerRow;
    const int perLayer = rowsPerLayer < 1 ? 1 : rowsPerLayer;
    const int row = n / perRow;
    const int layer = row / perLayer;
    const float d = _fruitDiameter;
    const float x = Engine::Mathf::PingPong(static_cast<float>(n), static_cast<float>(perRow)) * d - depotDimensions.x;
    const float y = static_cast<float>(layer) * layerHeight;
    const float z =
        Engine::Mathf::Round(Engine::Mathf::PingPong(static_cast<float>(row), static_cast<float>(perLayer))) * d -
        depotDimensions.y;
    return {x, y, z};
}

Engine::Task<void> BasketDepot::FillRoutine(int count) {
    co_await Engine::CancelWhenDead(this);
    for (int i = 0; i < count; ++i) {
        Add(HcUtils::ResourceType::Apple);
        co_await Engine::WaitForSeconds(0.1f);
    }
}

void BasketDepot::RestoreSaved() {
    PlayerCharacterController* character = Character();
    if (character == nullptr) return;
    std::vector<HcUtils::ResourceType> fruit;
    int notFruit = 0;
    for (const HcUtils::ResourceType kind : character->SavedBasket()) {
        if (kind == HcUtils::ResourceType::Apple || kind == HcUtils::ResourceType::Lemon ||
            kind == HcUtils::ResourceType::Cherry) {
            fruit.push_back(kind);
        } else {
            ++notFruit;
        }
    }
    if (notFruit > 0) {
        Engine::Log::Error("PlayerCharacter: the saved basket holds %d things that are no fruit; they are left out",
                           notFruit);
    }
    // Refill raises ContentsChanged before saving starts: the record already holds these fruit.
    const int laid = Refill(fruit);
    if (laid < static_cast<int>(fruit.size())) {
        Engine::Log::Error("PlayerCharacter: the saved basket holds %d fruit but has room for %d; the rest is left out",
                           static_cast<int>(fruit.size()), Capacity());
    }
    if (!saving) {
        saving = true;
        // Both events are the basket's own, so the listeners go with it.
        contentsListener = ContentsChanged.AddListener([this] { Save(); });
        flightsListener = UnitsOnTheWayChanged.AddListener([this] { Save(); });
    }
    Save();
}

void BasketDepot::StopSaving() {
    if (!saving) return;
    saving = false;
    ContentsChanged.RemoveListener(contentsListener);
    UnitsOnTheWayChanged.RemoveListener(flightsListener);
}

void BasketDepot::Save() {
    PlayerCharacterController* character = Character();
    if (character == nullptr) return;
    // Fruit on their way to the basket count as in it: the tree that fired them has already let
    // them go.
    std::vector<HcUtils::ResourceType> fruit = FruitKinds();
    for (const HcUtils::ResourceType kind : UnitsOnTheWay()) fruit.push_back(kind);
    character->SaveBasket(fruit);
}

}  // namespace Pomvale
