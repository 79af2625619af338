#pragma once

// The beds of the scene: one object per bed record, made from the bed template under the view and
// placed by a fixed pattern in the view's local space. The last bed in the list is always the
// newest, empty one, which a bought seed goes into. A new world (the developer panel's reset)
// takes away at once the beds whose record went with the old one.

#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Event.h"
#include "engine/entities/Entity.h"
#include "engine/math/Vector3.h"
#include "foundation/ComponentHasInstance.h"
#include "game/beds/PlantSlot.h"
#include "game/store/SeedStoreData.h"

namespace Pomvale {

class PlantSlotsView final : public HalvernTools::ComponentHasInstance<PlantSlotsView> {
public:
    Engine::Handle<PlantSlot> slotTemplate;
    std::vector<Engine::Handle<PlantSlot>> slots;   // in creation order
    float xAmplitude = 3.0f;
    int zDelta = 3;
    Engine::Event<PlantSlot&> SlotViewAdded;

    // The bed of that index in the pattern (y always 0): beds in rows of zDelta, the middle one at
    // x = 0 and the other two to its sides, every side bed zDelta further on; index 2 takes the
    // place after the one the pattern would give it.
    [[nodiscard]] Engine::Vector3 GetSlotPosition(int index) const;
    // The newest bed; nullptr when there is none.
    [[nodiscard]] PlantSlot* GetLastSlot() const;
    // The seed into the newest bed, then a new empty bed.
    void PlantSeed(InventoryItemType type);
    // A new empty bed record (its view follows).
    void AddSlot();
    // The bed object of a bed record.
    void CreateSlotView(Engine::Entity record);

    // Follows new bed records and new worlds, then makes the views of the existing ones in
    // ascending id.
    void Start() override;
    void OnDestroy() override;

private:
    // The beds of records that are gone are switched off and destroyed; every record without a bed
    // gets one; the list is in ascending id.
    void FollowRecords();

    Engine::Connection subscription;
    Engine::Connection worldListener;
};

// The fence behind the farthest bed: every new bed view moves it to that bed's world z + 8.
class Fence final : public Engine::Component {
public:
    static constexpr float distance = 8.0f;
    Engine::Handle<PlantSlotsView> plantSlots;
    // Raised after every move, the fence at its new place.
    Engine::Event<> Moved;

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Connection subscription;
};

// Keeps a long piece of the garden's edge (the ground, a hedge) reaching past the fence wherever the
// fence stands: its far end (towards +z) stays beyond world units behind the fence, its near end
// where the scene put it, so the garden never ends short of the fence as beds are bought. The piece
// is stretched along z through its scale, so its colliders follow; its length is read from its
// renderer (or, without one, its collider), and it must not be rotated.
class FenceReach final : public Engine::Component {
public:
    Engine::Handle<Fence> fence;
    float beyond = 0.0f;

    // Follows the fence's moves and reaches to where it stands now.
    void Start() override;
    void OnDestroy() override;
    // Stretches the piece to the fence as it stands now.
    void Reach();

private:
    Engine::Connection subscription;
};

}  // namespace Pomvale
