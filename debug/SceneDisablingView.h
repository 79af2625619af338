#pragma once

// A scene hierarchy browser for the developer panel: lists the root objects of the loaded scenes
// (or the children of the transform walked into), with a toggle per row that switches the object
// on or off. Objects the panel needs cannot be switched: the browser's own hierarchy, the UI event
// systems and the camera that draws the browser's canvas, each with all its parents. A root the
// developer switched off stays listed while the browser is open and after it is opened again, so
// it can be switched back on.
//   TransformView: one row (name, child count, a control to walk into the children).
//   ChromaKeyDebugView: the whole-tab page that holds the browser.

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "debug/DebugPanelItemView.h"
#include "engine/base/Handle.h"
#include "engine/core/Camera.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

namespace HalvernTools::DebugTools {

class SceneDisablingView;

class TransformView final : public Engine::Component {
public:
    Engine::Handle<Engine::Toggle> enabledCheckbox;
    Engine::Handle<Engine::Label> nameLabel;
    Engine::Handle<Engine::Label> childCountLabel;
    Engine::Handle<Engine::GameObject> toChildrenParent;
    Engine::Handle<Engine::Transform> curr;
    Engine::Handle<SceneDisablingView> view;

    void Awake() override;
    void Show(Engine::Transform& t, SceneDisablingView& browser);
    void OnEnabledChanged();
    void OnToChildrenPressed();

private:
    Engine::Connection enabledChanged;
};

class SceneDisablingView final : public Engine::Component {
public:
    static constexpr const char* PathSeparator = "->";

    Engine::Handle<Engine::Label> depthLabel;
    Engine::Handle<Engine::Label> pathLabel;
    Engine::Handle<TransformView> transformTemplate;
    Engine::Handle<Engine::Transform> viewsParent;
    Engine::Handle<Engine::GameObject> backParent;

    Engine::Handle<Engine::Transform> curr;   // none: the roots are listed
    std::vector<Engine::Handle<Engine::Transform>> roots;
    bool transformsInited = false;
    std::vector<Engine::Handle<Engine::Transform>> protectedTransforms;
    std::vector<Engine::Handle<Engine::GameObject>> eventSystems;
    Engine::Handle<Engine::Camera> debugPanelCamera;
    std::vector<Engine::Handle<TransformView>> transformViews;
    std::vector<Engine::Handle<Engine::Transform>> transformModels;
    bool programChange = false;
    bool changed = false;
    std::function<void(Engine::Transform&, bool)> onSetTransformEnabled;

    void ShowTransform(Engine::Transform* t);
    void OnToParentPressed();
    void SetTransformEnabled(Engine::Transform& t, bool enabled);
    [[nodiscard]] bool IsProtected(const Engine::Transform& t) const;

    // Depth: the transforms from t up to its root, t included (0 for none); path: their names from
    // the root down, joined by PathSeparator.
    [[nodiscard]] static std::pair<int, std::string> GetDepthPath(const Engine::Transform* t);
    [[nodiscard]] static int GetDepth(const Engine::Transform* t) { return GetDepthPath(t).first; }
    [[nodiscard]] static std::string GetPath(const Engine::Transform* t) { return GetDepthPath(t).second; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void InitTransforms();
    void UpdateView();
    void Protect(const Engine::Transform* t);
};

class ChromaKeyDebugView final : public HVNModuleDebugPanel {
public:
    Engine::Handle<SceneDisablingView> sceneDisabling;
    Engine::Handle<Engine::Toggle> enabledCheckbox;
    Engine::Handle<Engine::GameObject> enabledParent;

    [[nodiscard]] std::string tab() const override { return "ChromaKey"; }
    [[nodiscard]] std::string module() const override { return "CHROMA_KEY"; }
    [[nodiscard]] bool wholeTab() const override { return true; }
};

}  // namespace HalvernTools::DebugTools
