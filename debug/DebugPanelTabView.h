#pragma once

// One tab page of the developer panel. Its pages are sorted by priority (toolkit pages first, then
// the framework's, then the game's) and built when the tab is first shown: a whole-tab page fills
// the single-page area, module pages go into the vertical list, each under a header with its
// module name.

#include <optional>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"

namespace HalvernTools::DebugTools {

class DebugPanelItemView;

// The caption above a module page.
class DebugPanelItemHeader final : public Engine::Component {
public:
    Engine::Handle<Engine::Label> header;
};

class DebugPanelTabView final : public Engine::Component {
public:
    Engine::Handle<DebugPanelItemHeader> headerTemplate;
    Engine::Handle<Engine::GameObject> multipleItemsParentSceneObject;
    Engine::Handle<Engine::Transform> multipleItemsParentTransform;
    Engine::Handle<Engine::Transform> singleItemParent;
    std::vector<Engine::Handle<DebugPanelItemView>> templates;
    // None until the tab is first shown.
    std::optional<std::vector<Engine::Handle<DebugPanelItemView>>> items;

    // Keeps the templates, stably sorted ascending by priority.
    void SetItems(std::vector<Engine::Handle<DebugPanelItemView>> pageTemplates);

    void OnEnable() override;

private:
    void Build();
};

}  // namespace HalvernTools::DebugTools
