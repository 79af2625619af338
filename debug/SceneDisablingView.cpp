/*
 * Shows one level of the transform tree as rows and lets each row switch its object or walk into
 * its children. OnEnable collects the roots and the protected transforms, then UpdateView builds
 * the rows for curr. Rows call back into ShowTransform or SetTransformEnabled, which rebuild the
 * rows in turn. Handles are kept instead of raw pointers, and are checked before use because their
 * objects may be gone by then.
 */
#include "debug/SceneDisablingView.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "foundation/UtilsScene.h"
#include "foundation/UtilsTemplates.h"

namespace HalvernTools::DebugTools {

// --- Section: rows ---

void TransformView::Awake() {
    if (Engine::Toggle* toggle = enabledCheckbox.Get()) {
        enabledChanged = toggle->onValueChanged.Connect(this, &TransformView::OnEnabledChanged);
    }
}

void TransformView::Show(Engine::Transform& t, SceneDisablingView& browser) {
    curr = &t;
    view = &browser;
    if (Engine::Toggle* toggle = enabledCheckbox.Get()) {
        // The box shows the effective state, so an active object under an inactive parent appears
        // off. It is set silently, as this is no choice by the user.
        toggle->SetIsOnWithoutNotify(t.gameObject().activeInHierarchy());
        toggle->interactable = !browser.IsProtected(t);
    }
    Utils::SetTextSafe(nameLabel, t.gameObject().name());
    Utils::SetTextSafe(childCountLabel, std::to_string(t.childCount()));
    Utils::SetActiveSafe(toChildrenParent, t.childCount() > 0);
}

void TransformView::OnEnabledChanged() {
    SceneDisablingView* browser = view.Get();
    Engine::Transform* t = curr.Get();
    const Engine::Toggle* toggle = enabledCheckbox.Get();
    // programChange is true while UpdateView runs, so toggle events raised by the rebuild are not
    // taken for clicks.
    if (browser == nullptr || t == nullptr || toggle == nullptr || browser->programChange) return;
    // On itself but hidden by a parent: the row shows it off and the change would mean nothing.
    if (t->gameObject().activeSelf() && !t->gameObject().activeInHierarchy()) return;
    browser->SetTransformEnabled(*t, toggle->isOn());
}

void TransformView::OnToChildrenPressed() {
    if (SceneDisablingView* browser = view.Get(); browser != nullptr && curr) browser->ShowTransform(curr.Get());
}

// --- Section: the browser ---

void SceneDisablingView::OnEnable() {
    changed = false;
    if (!transformsInited) InitTransforms();
    curr.Reset();
    UpdateView();
}

// Makes the next OnEnable collect roots and protected transforms again, since the scene may have
// changed meanwhile. The roots vector itself is kept for InitTransforms to merge.
void SceneDisablingView::OnDisable() { transformsInited = false; }

void SceneDisablingView::InitTransforms() {
    transformsInited = true;
    // The scene search returns enabled roots only, so one switched off here would vanish from the
    // list. The old list is copied before clearing, and its entries are added back if they still
    // exist, still have no parent and are not already present.
    const std::vector<Engine::Handle<Engine::Transform>> old = roots;
    roots.clear();
    for (Engine::Transform* root : Utils::GetAllEnabledRootTransformsOnScene()) roots.emplace_back(root);
    for (const auto& previous : old) {
        Engine::Transform* t = previous.Get();
        if (t == nullptr || t->parent() != nullptr) continue;
        if (std::find(roots.begin(), roots.end(), previous) == roots.end()) roots.push_back(previous);
    }

    protectedTransforms.clear();
    eventSystems.clear();
    Protect(&transform());
    for (Engine::EventSystem* system : Utils::FindSceneObjectsWithInactive<Engine::EventSystem>()) {
        eventSystems.emplace_back(&system->gameObject());
        Protect(&system->transform());
    }
    debugPanelCamera.Reset();
    if (const Engine::Canvas* canvas = gameObject().GetComponentInParent<Engine::Canvas>()) {
        const Engine::Canvas& root = canvas->rootCanvas();
        Engine::Camera* camera = root.worldCamera.Get();
        // An overlay canvas may have no camera of its own, in which case the main camera is
        // protected instead.
        if (camera == nullptr && root.renderMode == Engine::RenderMode::ScreenSpaceOverlay)
            camera = Engine::Camera::main();
        if (camera != nullptr) {
            debugPanelCamera = camera;
            Protect(&camera->transform());
        }
    }
}

void SceneDisablingView::Protect(const Engine::Transform* t) {
    // The parents are included because switching off any of them would hide t as well. Shared
    // parents may be entered more than once, which does not affect the membership test.
    for (; t != nullptr; t = t->parent()) protectedTransforms.emplace_back(const_cast<Engine::Transform*>(t));
}

bool SceneDisablingView::IsProtected(const Engine::Transform& t) const {
    return std::any_of(protectedTransforms.begin(), protectedTransforms.end(),
                       [&t](const Engine::Handle<Engine::Transform>& p) { return p.Get() == &t; });
}

std::pair<int, std::string> SceneDisablingView::GetDepthPath(const Engine::Transform* t) {
    std::vector<const Engine::Transform*> chain;
    for (; t != nullptr; t = t->parent()) chain.push_back(t);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // The iterator test matters when the root's name is empty: the path is still empty at the
        // second name, yet a separator is due. For Lamp under Room under House the result is depth
        // 3 and "House->Room->Lamp".
        if (!path.empty() || it != chain.rbegin()) path += PathSeparator;
        path += (*it)->gameObject().name();
    }
    return {static_cast<int>(chain.size()), path};
}

void SceneDisablingView::ShowTransform(Engine::Transform* t) {
    curr = t;
    UpdateView();
}

void SceneDisablingView::OnToParentPressed() {
    Engine::Transform* current = curr.Get();
    // A root has no parent, so going up from it clears curr and leads back to the root list. The
    // same happens if the current transform is gone.
    curr = current != nullptr ? current->parent() : nullptr;
    UpdateView();
}

void SceneDisablingView::SetTransformEnabled(Engine::Transform& t, bool enabled) {
    // Protection is enforced here as well as by the row's disabled toggle, so direct callers are
    // covered. An unchanged state causes neither a rebuild nor a callback.
    if (IsProtected(t) || t.gameObject().activeSelf() == enabled) return;
    t.gameObject().SetActive(enabled);
    UpdateView();
    // Called last, so the listener runs after the rows show the new state.
    if (onSetTransformEnabled) onSetTransformEnabled(t, enabled);
}

void SceneDisablingView::UpdateView() {
    // Must be cleared again at the end on every path, or the rows would go on ignoring the user's
    // toggles.
    programChange = true;
    const Engine::Transform* current = curr.Get();
    const auto [depth, path] = GetDepthPath(current);
    Utils::SetTextSafe(depthLabel, std::to_string(depth));
    Utils::SetTextSafe(pathLabel, path);
    Utils::SetActiveSafe(backParent, current != nullptr);
    transformModels.clear();
    if (current == nullptr) {
        for (const auto& root : roots) {
            // Skips roots destroyed since they were collected; their empty handles stay in roots
            // until the next InitTransforms.
            if (root) transformModels.push_back(root);
        }
    } else {
        for (Engine::Transform* child : current->children()) transformModels.emplace_back(child);
    }
    if (TransformView* rowTemplate = transformTemplate.Get()) {
        Utils::UpdateTemplatesList<TransformView>(
            transformViews, transformModels, *rowTemplate, viewsParent.Get(),
            [this](const Engine::Handle<Engine::Transform>& t, TransformView& row) { row.Show(*t, *this); }, false);
    }
    programChange = false;
}

}  // namespace HalvernTools::DebugTools
