#pragma once

// A layout element that can leave its layout: hiding it switches off its visible content and
// makes its layout element ignore the layout, so the group gives its place away while the
// element's own object stays active.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"

namespace HalvernTools {

class DisablableLayoutElement : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> shownParent;
    Engine::Handle<Engine::LayoutElement> layoutElement;   // found or added on first use

    virtual void SetShown(bool shown);

    // The same for any object: content (when set) is switched; element is the layout element to
    // use, found or added on layoutParent when it is null, and is kept in it.
    static void SetShown(bool shown, Engine::GameObject& layoutParent, Engine::GameObject* content,
                         Engine::Handle<Engine::LayoutElement>& element);
    static void SetShown(bool shown, Engine::GameObject& layoutParent, Engine::Handle<Engine::LayoutElement>& element);
};

}  // namespace HalvernTools
