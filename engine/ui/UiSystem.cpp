/*
 * Installs the per-frame UI passes, keeps the list of enabled canvases and answers ray casts from
 * the draw list. Changes only raise a version number, and the list is rebuilt by the next pass or
 * by the next read that finds it stale. All of it works on the current runtime's UiState, or on a
 * shared fallback while no runtime is current.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/base/Current.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/PlaneHit.h"
#include "engine/ui/detail/UiPass.h"

namespace Engine {
namespace detail {
namespace {
UiState outside;   // used while no runtime runs
}  // namespace

UiState& CurrentUiState() noexcept {
    UiState* own = CurrentInstance<UiState>::CurrentOrNull();
    return own != nullptr ? *own : outside;
}

}  // namespace detail

namespace {

// Follows the clip chain outwards and needs a hit inside every rectangle. With clip 2 inside clip
// 0, it tests 2, then 0, then stops at parent -1. An item with clip -1 passes at once. Each test
// is made in the mask's own space, so a rotated mask clips correctly.
bool InsideClips(const UiDrawList& list, int clip, Vector3 origin, Vector3 direction) {
    for (int at = clip; at >= 0; at = list.clips[static_cast<std::size_t>(at)].parent) {
        const UiClip& rect = list.clips[static_cast<std::size_t>(at)];
        const auto hit = detail::HitLocalPlane(rect.world, origin, direction);
        if (!hit || !rect.rect.Contains(hit->local)) return false;
    }
    return true;
}

bool IsStale(const UiState& ui) {
    if (ui.builtVersion != ui.version) return true;
    ObjectStore* run = ObjectStore::CurrentOrNull();
    // A list from an earlier frame is stale even if nothing was marked. Without a running store
    // there are no frames to compare, and the version alone decides.
    return run != nullptr && ui.builtFrame != run->time().frameCount;
}

}  // namespace

void UiSystem::EnsureInstalled() {
    FrameSystems* systems = FrameSystems::CurrentOrNull();
    UiState* ui = CurrentInstance<UiState>::CurrentOrNull();
    // Without a runtime nothing is recorded, so a later call can still install the passes.
    if (systems == nullptr || ui == nullptr || ui->installed) return;
    ui->installed = true;
    systems->Add(FramePhase::Early, [] {
        // Canvases are laid out before the pointers are processed, so presses are tested against
        // this frame's rectangles.
        UiSystem::UpdateCanvases();
        if (EventSystem* events = EventSystem::current()) events->Process();
    });
    systems->Add(FramePhase::Late, [] { UiSystem::UpdateCanvases(); });
}

RectTransform& UiSystem::EnsureRectTransform(GameObject& object) {
    if (auto* rect = dynamic_cast<RectTransform*>(&object.transform())) return *rect;
    return object.UseTransform<RectTransform>();
}

void UiSystem::MarkChanged() noexcept { ++detail::CurrentUiState().version; }

void UiSystem::UpdateCanvases() { detail::UiPass::Build(true); }

const UiDrawList& UiSystem::drawList() {
    UiState& ui = detail::CurrentUiState();
    if (IsStale(ui)) detail::UiPass::Build(false);
    return ui.list;
}

void UiSystem::Raycast(Vector2 screenPosition, std::vector<RaycastResult>& results) {
    results.clear();
    const UiDrawList& list = drawList();
    struct BatchRay {
        bool ready = false;
        bool valid = false;
        Vector3 origin;
        Vector3 direction;
    };
    // One ray per batch, made when the first item needs it, since items of a batch share a camera.
    std::vector<BatchRay> rays(list.batches.size());
    // Items are stored in draw order, so walking backwards yields the topmost first.
    for (auto it = list.items.rbegin(); it != list.items.rend(); ++it) {
        const UiDrawItem& item = *it;
        if (!item.blocksRaycasts) continue;
        // This cheap test comes before any plane is hit. Items without computed bounds keep
        // infinite ones and pass it.
        if (screenPosition.x < item.boundsMin.x || screenPosition.y < item.boundsMin.y ||
            screenPosition.x > item.boundsMax.x || screenPosition.y > item.boundsMax.y) {
            continue;
        }
        Graphic* graphic = item.graphic.Get();
        if (graphic == nullptr || !graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
        const UiDrawBatch& batch = list.batches[static_cast<std::size_t>(item.batch)];
        BatchRay& ray = rays[static_cast<std::size_t>(item.batch)];
        Camera* camera = batch.overlay ? nullptr : batch.camera.Get();
        if (!ray.ready) {
            ray.ready = true;
            if (batch.overlay) {
                ray.valid = true;
                // An overlay's world x and y are screen pixels, so the ray starts at the point
                // itself and needs no camera.
                ray.origin = {screenPosition.x, screenPosition.y, 0.0f};
                ray.direction = Vector3::forward;
            } else if (camera != nullptr) {
                const Ray cast = camera->ScreenPointToRay({screenPosition.x, screenPosition.y, 0.0f});
                ray.valid = true;
                ray.origin = cast.origin;
                ray.direction = cast.direction;
            }
        }
        // A batch that is no overlay and has lost its camera never gets a valid ray, so its items
        // are skipped.
        if (!ray.valid) continue;
        const auto hit = detail::HitLocalPlane(item.world, ray.origin, ray.direction);
        if (!hit || !item.rect.Contains(hit->local)) continue;
        // In front of the camera only; an overlay has no camera and no depth to respect.
        if (!batch.overlay && hit->distance < 0.0f) continue;
        if (!InsideClips(list, item.clip, ray.origin, ray.direction)) continue;
        if (!graphic->IsRaycastLocationValid(screenPosition, camera)) continue;
        RaycastResult result;
        result.gameObject = &graphic->gameObject();
        result.graphic = graphic;
        result.camera = camera;
        result.distance = batch.overlay ? 0.0f : hit->distance;
        result.screenPosition = screenPosition;
        // The true hit distance is used here even for an overlay, whose reported distance is 0. A
        // tilted overlay graphic hit at distance 4 reports 0 but has its position 4 along the ray.
        result.worldPosition = ray.origin + ray.direction * hit->distance;
        result.sortingOrder = batch.sortingOrder;
        result.depth = item.depth;
        result.index = static_cast<int>(results.size());
        results.push_back(result);
    }
}

std::vector<Canvas*> UiSystem::rootCanvases() {
    std::vector<Canvas*> roots;
    UiState& ui = detail::CurrentUiState();
    // Dead handles must go first, because the loop below uses each pointer without a null check.
    std::erase_if(ui.canvases, [](const Handle<Canvas>& canvas) { return !canvas; });
    for (const Handle<Canvas>& canvas : ui.canvases) {
        Canvas* alive = canvas.Get();
        if (alive->isActiveAndEnabled() && alive->isRootCanvas()) roots.push_back(alive);
    }
    return roots;
}

void UiSystem::AddCanvas(Canvas& canvas) {
    UiState& ui = detail::CurrentUiState();
    // A canvas already known is removed before it is appended, so it is listed once and moves to
    // the end when enabled again.
    std::erase_if(ui.canvases, [&canvas](const Handle<Canvas>& known) { return !known || known.Get() == &canvas; });
    ui.canvases.emplace_back(&canvas);
    MarkChanged();
}

void UiSystem::RemoveCanvas(Canvas& canvas) noexcept {
    UiState& ui = detail::CurrentUiState();
    std::erase_if(ui.canvases, [&canvas](const Handle<Canvas>& known) { return !known || known.Get() == &canvas; });
    MarkChanged();
}

}  // namespace Engine
