#include "game/beds/PlantSlotsView.h"

#include <algorithm>

#include "ECSGame/Controller.h"
#include "ECSGame/ECSUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "game/beds/PlantSlotsController.h"

namespace Pomvale {

namespace ECSUtils = HalvernTools::ECSGame::ECSUtils;

namespace {

PlantSlotsController* Beds() { return HalvernTools::ECSGame::Controller::Get<PlantSlotsController>(); }

}  // namespace

Engine::Vector3 PlantSlotsView::GetSlotPosition(int index) const {
    // The pattern comes from scene values: a zDelta below 1 lays every bed in one row.
    const int rowLength = std::max(zDelta, 1);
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
    bed.transform().SetLocalPosition(GetSlotPosition(ECSUtils::GetComponentData<PlantSlotData>(record).id));
    bed.SetEntity(record);
    slots.emplace_back(&bed);
    SlotViewAdded.Invoke(bed);
}

void PlantSlotsView::Start() {
    PlantSlotsController* beds = Beds();
    if (beds == nullptr) return;
    const Engine::Handle<PlantSlotsView> self(this);
    subscription = beds->SlotCreated.AddListener([self](Engine::Entity record) {
        if (PlantSlotsView* view = self.Get()) view->CreateSlotView(record);
    });
    std::vector<Engine::Entity> records = beds->GetSlots();
    std::stable_sort(records.begin(), records.end(), [](Engine::Entity a, Engine::Entity b) {
        return ECSUtils::GetComponentData<PlantSlotData>(a).id < ECSUtils::GetComponentData<PlantSlotData>(b).id;
    });
    for (Engine::Entity record : records) CreateSlotView(record);
}

void PlantSlotsView::OnDestroy() {
    if (subscription == 0) return;
    if (PlantSlotsController* beds = Beds()) beds->SlotCreated.RemoveListener(subscription);
    subscription = 0;
}

void Fence::Awake() {
    PlantSlotsView* view = plantSlots.Get();
    if (view == nullptr) return;
    const Engine::Handle<Fence> self(this);
    subscription = view->SlotViewAdded.AddListener([self](PlantSlot& bed) {
        Fence* fence = self.Get();
        if (fence == nullptr) return;
        Engine::Vector3 position = fence->transform().position();
        position.z = bed.transform().position().z + distance;
        fence->transform().SetPosition(position);
    });
}

void Fence::OnDestroy() {
    if (PlantSlotsView* view = plantSlots.Get(); view != nullptr && subscription != 0) {
        view->SlotViewAdded.RemoveListener(subscription);
    }
    subscription = 0;
}

}  // namespace Pomvale
