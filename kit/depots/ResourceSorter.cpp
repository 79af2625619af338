/*
 * Hands a source depot's units to target depots. Sort starts one transfer to the first target,
 * while SortingRoutine goes through the table built by Awake, one kind after another. Awake must
 * therefore have run before the routine starts.
 */
#include "kit/depots/ResourceSorter.h"

#include <utility>

#include "engine/tasks/Awaitables.h"

namespace HcUtils {

void ResourceSorter::Awake() {
    _depotsDict.clear();
    for (const Engine::Handle<SimpleDepot>& target : targetDepots) {
        // When two targets share a kind, try_emplace keeps the one listed first.
        if (SimpleDepot* depot = target.Get()) _depotsDict.try_emplace(depot->Type(), target);
    }
}

SimpleDepot* ResourceSorter::GetDepot(ResourceType /*kind*/) {
    return targetDepots.empty() ? nullptr : targetDepots.front().Get();
}

std::shared_ptr<TransferPair> ResourceSorter::Sort(IDepot& source) {
    SimpleDepot* target = GetDepot(ResourceType::Default);
    if (target == nullptr) return nullptr;
    return source.Transfer(*target, ResourceType::Default);
}

Engine::Task<void> ResourceSorter::SortingRoutine(Engine::Handle<IDepot> source) {
    co_await Engine::CancelWhenDead(this);
    // A copy: the table may change while the routine waits.
    const std::vector<std::pair<ResourceType, Engine::Handle<SimpleDepot>>> pairs(_depotsDict.begin(),
                                                                                  _depotsDict.end());
    for (const auto& [kind, target] : pairs) {
        IDepot* from = source.Get();
        if (from == nullptr) co_return;
        if (SimpleDepot* to = target.Get()) (void)from->Transfer(*to, kind);
        co_await Engine::WaitForEndOfFrame();
        // A transfer locks its source, so the next kind waits for the unlock, or for the source to
        // be empty or gone. A refused transfer adds no lock and so causes no wait of its own.
        co_await Engine::WaitUntil([source] {
            const IDepot* waited = source.Get();
            return waited == nullptr || !waited->Locked() || waited->IsEmpty();
        });
    }
}

}  // namespace HcUtils
