#pragma once

// A depot that sends what it receives on to scales by kind: each target is registered under its
// own kind when the depot is created (the first target of a kind wins), and a unit about to arrive
// aims at the scales of its kind (OnBeforeReceiving). Nothing in the game uses it. Main thread only.

#include <map>
#include <vector>

#include "engine/base/Handle.h"
#include "game/depots/ScalesDepot.h"
#include "kit/depots/SimpleDepot.h"

namespace Pomvale {

class SorterDepot final : public HcUtils::SimpleDepot {
public:
    std::vector<Engine::Handle<ScalesDepot>> targetDepots;
    std::map<HcUtils::ResourceType, Engine::Handle<ScalesDepot>> _depotsDict;
    Engine::Handle<Engine::Transform> _targetTransform;   // the landing point

    // Registers each target under its kind.
    void Awake() override;
    // The scales registered for that kind; nullptr, after a log line, when none is.
    [[nodiscard]] ScalesDepot* GetDepot(HcUtils::ResourceType kind);
    // The landing point becomes the Transform of the scales of the unit's kind (unchanged when
    // there are none).
    void OnBeforeReceiving(HcUtils::IResource& unit) override;
    // The landing point; the depot's own transform before any unit was sorted.
    [[nodiscard]] Engine::Transform* Transform() override;
};

}  // namespace Pomvale
