#pragma once

// The views of a depot's amount in the scene. DepotView holds the common scene objects;
// DepotViewOf<T> follows one depot of type T: when created it subscribes to the depot's
// ValuesChanged (redraws through UpdateView) and Filled, and draws nothing before the first change.
// Its handlers never reach a destroyed view, and a destroyed view unsubscribes. Main thread only.

#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "kit/depots/IDepot.h"

namespace HcUtils {

class DepotView : public Engine::Component {
public:
    Engine::Handle<Engine::Canvas> canvas;
    Engine::Handle<Engine::Transform> rotationParent;
    Engine::Handle<Engine::Image> icon;

    // Redraws the view; nothing here.
    virtual void UpdateView() {}
    void Update() override {}
};

template <class T>
class DepotViewOf : public DepotView {
public:
    Engine::Handle<T> depot;   // set in the scene

    [[nodiscard]] virtual T* Depot() { return depot.Get(); }
    // Subscribes to the depot's events; a view without a depot logs the scene's fault.
    void Awake() override;
    virtual void Depot_Filled(IDepot& /*filled*/) {}
    virtual void Depot_ValuesChanged() { UpdateView(); }
    void OnDestroy() override;

private:
    Engine::Connection filledListener;
    Engine::Connection valuesListener;
};

template <class T>
void DepotViewOf<T>::Awake() {
    T* shown = Depot();
    if (shown == nullptr) {
        Engine::Log::Error("DepotView: '%s' has no depot to show", gameObject().name().c_str());
        return;
    }
    IDepot& events = *shown;
    valuesListener = events.ValuesChanged.Connect(this, &DepotViewOf::Depot_ValuesChanged);
    filledListener = events.Filled.Connect(this, &DepotViewOf::Depot_Filled);
}

template <class T>
void DepotViewOf<T>::OnDestroy() {
    valuesListener.Reset();
    filledListener.Reset();
}

}  // namespace HcUtils
