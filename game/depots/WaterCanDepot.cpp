/*
 * Ties the can's capacity to the configured bottle volume and passes its fill level to the water
 * materials whenever the depot's values change.
 */
#include "game/depots/WaterCanDepot.h"

#include "game/GameConfig.h"
#include "game/player/PlayerConfig.h"

namespace Pomvale {

Engine::Transform* WaterCanDepot::Transform() {
    if (Engine::Transform* target = dropTarget.Get()) return target;
    return &transform();
}

void WaterCanDepot::ValidateValues() {
    SimpleDepot::ValidateValues();
    SetCapacity(GameConfig<PlayerConfig>().BottleVolume);
}

void WaterCanDepot::OnValuesChanged() {
    const float fill = FillAmount();
    for (const Engine::Handle<Engine::MeshRenderer>& renderer : waterRenderers) {
        if (Engine::MeshRenderer* water = renderer.Get()) water->SetFloat("_FillValue", fill);
    }
}

void WaterCanDepot::Awake() {
    valuesChanged = ValuesChanged.Connect(this, &WaterCanDepot::OnValuesChanged);
    // Without this direct call the renderers would not get the starting fill until the first
    // change.
    OnValuesChanged();
}

}  // namespace Pomvale
