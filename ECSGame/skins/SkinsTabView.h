#pragma once

// One tab of the skins window: a slot per view config of its collection, made from the slot
// template under slotsParent (children already there are adopted first), each showing its config.

#include <string>
#include <vector>

#include "ECSGame/skins/SkinItemView.h"
#include "ECSGame/skins/SkinsController.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace HalvernTools::ECSGame {

class SkinsTabView : public Engine::Component {
public:
    Engine::Handle<Engine::Transform> slotsParent;
    Engine::Handle<SkinItemView> slotTemplate;
    std::vector<Engine::Handle<SkinItemView>> shownItems;   // slot i shows config i; surplus slots are off
    bool isActiveTab = false;

    [[nodiscard]] virtual std::string TabName() const = 0;
    [[nodiscard]] virtual std::string TabHint() const = 0;
    // The collection's controller and its view configs; nullptr and none without them.
    [[nodiscard]] virtual SkinsController* controller() = 0;
    [[nodiscard]] virtual std::vector<const SkinViewConfig*> viewConfigs() = 0;
    void Awake() override {}
    // One slot per view config, each shown with its config. Without a slot template nothing
    // changes (and the scene's fault is logged); slots destroyed elsewhere are dropped first.
    virtual void UpdateView();
    void Update() override {}
    void SetActiveTab(bool active);
};

// The tab of the collection TData (MoneySkin or ProgressSkin).
template <class TData>
class SkinsTabViewOf : public SkinsTabView {
public:
    [[nodiscard]] SkinsControllerOf<TData>* controller() override { return SkinsControllerOf<TData>::Find(); }
    [[nodiscard]] std::vector<const SkinViewConfig*> viewConfigs() override {
        SkinsControllerOf<TData>* skins = controller();
        return skins == nullptr ? std::vector<const SkinViewConfig*>() : skins->viewConfigs();
    }
};

}  // namespace HalvernTools::ECSGame
