/*
 * Keeps bed objects in step with the bed records and passes each new bed on to the fence and the
 * garden's edge. PlantSeed does not make the next bed object itself: the controller's SlotCreated
 * leads to CreateSlotView, whose SlotViewAdded moves the fence, whose Moved stretches the edge
 * pieces. FollowRecords handles the records present at the start and those of a new world. The
 * fence has to be connected before the view starts, or it misses the first beds.
 */
#include "game/beds/PlantSlotsView.h"

#include <algorithm>
#include <cmath>

#include "ECSGame/Controller.h"
#include "ECSGame/ECSUtils.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Instantiate.h"
#include "game/PomvaleRoot.h"
#include "game/beds/PlantSlotsController.h"

namespace Pomvale {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;

namespace {

PlantSlotsController* Beds() { return HalvernTools::ECSGame::Controller::Get<PlantSlotsController>(); }

}  // namespace

Engine::Vector3 PlantSlotsView::GetSlotPosition(int index) const {
    // The pattern comes from scene values: a zDelta below 1 lays every bed in one row.
    const int rowLength = std::max(zDelta, 1);
    // Leaves pattern number 2 empty. With zDelta 3 and xAmplitude 3, indices 0 to 4 use numbers 0,
    // 1, 3, 4, 5 and land at (x, z) = (0, 0), (3, 3), (0, 6), (3, 9), (-3, 9).
    const int i = index > 1 ? index + 1 : index;
    const int row = i / rowLength;
    const int column = i % rowLength;
    float x = 0.0f;
    int z = 2 * row * zDelta;
    if (column == 1 || column == 2) {
        x = column == 1 ? xAmplitude : -xAmplitude;
        z += zDelta;
    }
    return {x, 0.0f, static_cast<float>(z)};
}

PlantSlot* PlantSlotsView::GetLastSlot() const { return slots.empty() ? nullptr : slots.back().Get(); }

void PlantSlotsView::PlantSeed(InventoryItemType type) {
    // Taken before AddSlot, whose new bed becomes the last in the list.
    PlantSlot* newest = GetLastSlot();
    if (newest == nullptr) {
        Engine::Log::Error("PlantSlotsView: there is no bed to plant into");
        return;
    }
    newest->PlantSeed(type);
    AddSlot();
}

void PlantSlotsView::AddSlot() {
    if (PlantSlotsController* beds = Beds()) beds->CreateSlot();
}

void PlantSlotsView::CreateSlotView(Engine::Entity record) {
    const PlantSlot* bedTemplate = slotTemplate.Get();
    if (bedTemplate == nullptr) {
        Engine::Log::Error("PlantSlotsView: no bed template is set");
        return;
    }
    PlantSlot& bed = Engine::Instantiate(*bedTemplate, &transform());
    // Placed by the record's id, not by its place in the list, so a bed returns to the same spot
    // whichever beds were made before it.
    bed.transform().SetLocalPosition(GetSlotPosition(ECSUtils::GetComponentData<PlantSlotData>(record).id));
    bed.SetEntity(record);
    slots.emplace_back(&bed);
    // Raised only once the bed is placed, because the fence reads its position in the handler.
    SlotViewAdded.Invoke(bed);
}

void PlantSlotsView::Start() {
    PlantSlotsController* beds = Beds();
    if (beds == nullptr) return;
    subscription = beds->SlotCreated.Connect(this, &PlantSlotsView::CreateSlotView);
    if (PomvaleRoot* root = PomvaleRoot::instance()) {
        worldListener = root->onWorldInited.Connect(this, &PlantSlotsView::FollowRecords);
    }
    FollowRecords();
}

void PlantSlotsView::FollowRecords() {
    PlantSlotsController* beds = Beds();
    if (beds == nullptr) return;
    const auto idOf = [](Engine::Entity record) { return ECSUtils::GetComponentData<PlantSlotData>(record).id; };
    std::vector<Engine::Handle<PlantSlot>> kept;
    for (const Engine::Handle<PlantSlot>& handle : slots) {
        PlantSlot* bed = handle.Get();
        if (bed == nullptr) continue;
        if (!bed->Entity().IsNull() && ECSUtils::Exists(bed->Entity())) {
            kept.push_back(handle);
            continue;
        }
        // Off at once: the destroy waits for the end of the frame, and until then nothing may dig,
        // water or harvest the old bed.
        bed->gameObject().SetActive(false);
        Engine::Runtime::Current().Destroy(&bed->gameObject());
    }
    slots = std::move(kept);
    std::vector<Engine::Entity> records = beds->GetSlots();
    // With ascending ids the highest new id is the last bed the fence hears of, so the fence ends
    // up behind that one.
    std::stable_sort(records.begin(), records.end(),
                     [&idOf](Engine::Entity a, Engine::Entity b) { return idOf(a) < idOf(b); });
    for (Engine::Entity record : records) {
        const bool shown = std::any_of(slots.begin(), slots.end(), [record](const Engine::Handle<PlantSlot>& bed) {
            return bed->Entity() == record;
        });
        if (!shown) CreateSlotView(record);
    }
    // New beds are appended behind the kept ones, so with 2 kept and 0 and 1 new the list reads 2,
    // 0, 1 until this sort; GetLastSlot relies on the highest id being last.
    std::stable_sort(slots.begin(), slots.end(),
                     [&idOf](const Engine::Handle<PlantSlot>& a, const Engine::Handle<PlantSlot>& b) {
                         return idOf(a->Entity()) < idOf(b->Entity());
                     });
}

void PlantSlotsView::OnDestroy() {
    worldListener.Reset();
    subscription.Reset();
}

void Fence::Awake() {
    PlantSlotsView* view = plantSlots.Get();
    if (view == nullptr) return;
    subscription = view->SlotViewAdded.Connect(this, [](Fence& fence, PlantSlot& bed) {
        // Only z follows the bed: one at world z 9 puts the fence at 17.
        Engine::Vector3 position = fence.transform().position();
        position.z = bed.transform().position().z + distance;
        fence.transform().SetPosition(position);
        fence.Moved.Invoke();
    });
}

void Fence::OnDestroy() { subscription.Reset(); }

void FenceReach::Start() {
    Fence* followed = fence.Get();
    if (followed == nullptr) {
        Engine::Log::Error("FenceReach: '%s' has no fence to reach", gameObject().name().c_str());
        return;
    }
    if (GetComponent<Engine::Renderer>() == nullptr && GetComponent<Engine::Collider>() == nullptr) {
        Engine::Log::Error("FenceReach: '%s' has neither a renderer nor a collider to measure",
                           gameObject().name().c_str());
        return;
    }
    subscription = followed->Moved.Connect(this, &FenceReach::Reach);
    // Covers any move the fence made before the connection above.
    Reach();
}

void FenceReach::OnDestroy() { subscription.Reset(); }

// Works from the piece's present bounds, so repeating it with the fence unmoved gives a factor of
// 1 and no shift. For a piece from z -5 to 15, a fence at 17 and beyond 8, the far end is 25: the
// scale grows by 30 / 20 = 1.5 and the centre moves from 5 to 10.
void FenceReach::Reach() {
    const Fence* followed = fence.Get();
    if (followed == nullptr) return;
    Engine::Bounds extent;
    if (const Engine::Renderer* drawn = GetComponent<Engine::Renderer>()) {
        extent = drawn->bounds();
    } else if (const Engine::Collider* solid = GetComponent<Engine::Collider>()) {
        extent = solid->bounds();
    } else {
        return;
    }
    const float nearEnd = extent.min().z;
    const float length = extent.max().z - nearEnd;
    const float farEnd = followed->transform().position().z + beyond;
    // A piece of no length cannot be stretched, and one whose near end lies past the fence's reach
    // is left as it is rather than turned inside out.
    if (!(length > 1e-4f) || !std::isfinite(farEnd) || !(farEnd - nearEnd > 1e-4f)) return;
    Engine::Vector3 scale = transform().localScale();
    scale.z *= (farEnd - nearEnd) / length;
    transform().SetLocalScale(scale);
    Engine::Vector3 position = transform().position();
    // The extent still holds the bounds from before the scaling; for a piece with its origin
    // midway along z, this shift puts the near end back where it was.
    position.z += (nearEnd + farEnd) * 0.5f - extent.center.z;
    transform().SetPosition(position);
}

}  // namespace Pomvale
