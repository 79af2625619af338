#pragma once

// The view-list synchronisers of Utils: keep one scene object per model item, made from a
// template. Every list-shaped view of the program (panel tabs and rows, skin items, log entries,
// finger markers) goes through them.
//   - UpdateTemplatesList: view i shows item i. Views are switched on before they are filled and
//     the surplus is switched off after; views are never destroyed, the list only grows. A view
//     destroyed behind the synchroniser's back fails when it is switched on (DeadHandleError):
//     callers own their views.
//   - UpdateTemplatesDictionary: one view per 64-bit id; views of ids that left the data, or whose
//     object was destroyed elsewhere, are destroyed (through destroyView) and dropped, the rest are
//     updated, then views for new ids are created and updated: each view that stays or is created
//     gets exactly one update per call.
// Copies are made with the engine's Instantiate under the parent, keeping the template's local
// values. A failure inside a callback propagates; views made until then stay. Main thread only.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <ranges>
#include <type_traits>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Instantiate.h"

namespace HalvernTools::Utils {

template <class TView>
using ViewList = std::vector<Engine::Handle<TView>>;
template <class TView>
using ViewDictionary = std::map<std::int64_t, Engine::Handle<TView>>;

// Makes views 0 ... count - 1 exist and be active, runs updateViews (when given), then switches
// off the rest. parent null: the template's own parent (none for a packaged template). findExistingItems with an empty
// list first adopts every TView on the parent's object and below, inactive ones included, in hierarchy order. A
// template that sits directly under the parent counts as one of the views.
template <class TView>
void UpdateTemplatesList(ViewList<TView>& views, int count, std::type_identity_t<TView>& templateView,
                         Engine::Transform* parent, const std::function<void()>& updateViews,
                         bool findExistingItems = false) {
    // A packaged template sits under the engine's hidden templates root, which is no parent of its
    // copies: they become root objects of the active scene, and the template is never a view.
    const bool packaged = templateView.gameObject().sceneHandle() == Engine::assetSceneHandle;
    Engine::Transform* templateParent = packaged ? nullptr : templateView.transform().parent();
    if (parent == nullptr) parent = templateParent;
    const auto listed = [&views](TView* view) {
        for (const auto& existing : views) {
            if (existing == view) return true;
        }
        return false;
    };
    if (findExistingItems && views.empty() && parent != nullptr) {
        for (TView* found : parent->gameObject().template GetComponentsInChildren<TView>(true)) {
            if (!listed(found)) views.emplace_back(found);
        }
    }
    if (!packaged && templateParent == parent && !listed(&templateView)) views.emplace_back(&templateView);
    while (static_cast<int>(views.size()) < count) views.emplace_back(&Engine::Instantiate(templateView, parent));
    for (int i = 0; i < count; ++i) views[static_cast<std::size_t>(i)]->gameObject().SetActive(true);
    if (updateViews) updateViews();
    for (std::size_t i = static_cast<std::size_t>(std::max(count, 0)); i < views.size(); ++i) {
        views[i]->gameObject().SetActive(false);
    }
}

// The count form over data: count = the number of items, then updateView(data[i], view i).
template <class TView, std::ranges::random_access_range R>
void UpdateTemplatesList(
    ViewList<TView>& views, const R& data, std::type_identity_t<TView>& templateView, Engine::Transform* parent,
    const std::type_identity_t<std::function<void(const std::ranges::range_value_t<R>&, TView&)>>& updateView,
    bool findExistingItems = false) {
    const int count = static_cast<int>(std::ranges::size(data));
    UpdateTemplatesList<TView>(
        views, count, templateView, parent,
        [&] {
            if (!updateView) return;
            for (int i = 0; i < count; ++i) {
                updateView(std::ranges::begin(data)[i], *views[static_cast<std::size_t>(i)]);
            }
        },
        findExistingItems);
}

// The data form with no parent and no adoption.
template <class TView, std::ranges::random_access_range R>
void UpdateTemplatesList(
    ViewList<TView>& views, const R& data, std::type_identity_t<TView>& templateView,
    const std::type_identity_t<std::function<void(const std::ranges::range_value_t<R>&, TView&)>>& updateView) {
    UpdateTemplatesList<TView>(views, data, templateView, nullptr, updateView, false);
}

// data maps ids to models (std::map, std::unordered_map ...); both are walked in their own order.
// createView must give a live view; destroyView (when given) receives the view, dead or alive.
template <class TView, class DataMap>
void UpdateTemplatesDictionary(
    ViewDictionary<TView>& views, const DataMap& data,
    const std::type_identity_t<std::function<TView&(const typename DataMap::mapped_type&)>>& createView,
    const std::type_identity_t<std::function<void(Engine::Handle<TView>)>>& destroyView,
    const std::type_identity_t<std::function<void(const typename DataMap::mapped_type&, TView&)>>& updateView) {
    std::vector<std::int64_t> toRemove;
    for (const auto& [id, view] : views) {
        const auto model = data.find(id);
        if (model == data.end() || !view) {
            if (destroyView) destroyView(view);
            toRemove.push_back(id);
        } else if (updateView) {
            updateView(model->second, *view);
        }
    }
    for (const std::int64_t id : toRemove) views.erase(id);
    for (const auto& [id, model] : data) {
        if (views.contains(id)) continue;
        TView& view = createView(model);
        views.emplace(id, &view);
        if (updateView) updateView(model, view);
    }
}

// The same with views copied from getTemplate(model) under parent and destroyed with their object
// (a view whose object is already gone needs nothing more).
template <class TView, class DataMap>
void UpdateTemplatesDictionary(
    ViewDictionary<TView>& views, const DataMap& data,
    const std::type_identity_t<std::function<TView&(const typename DataMap::mapped_type&)>>& getTemplate,
    Engine::Transform* parent,
    const std::type_identity_t<std::function<void(const typename DataMap::mapped_type&, TView&)>>& updateView) {
    UpdateTemplatesDictionary<TView>(
        views, data,
        [&getTemplate, parent](const typename DataMap::mapped_type& model) -> TView& {
            return Engine::Instantiate(getTemplate(model), parent);
        },
        [](Engine::Handle<TView> view) {
            if (TView* live = view.Get()) Engine::Runtime::Current().Destroy(&live->gameObject());
        },
        updateView);
}

}  // namespace HalvernTools::Utils
