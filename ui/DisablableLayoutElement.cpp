/*
 * The member form and the short static form both end in the four-argument SetShown, which switches
 * the content and sets the layout element's ignore flag to the opposite of shown.
 */
#include "ui/DisablableLayoutElement.h"

#include "foundation/UtilsScene.h"

namespace HalvernTools {

void DisablableLayoutElement::SetShown(bool shown) { SetShown(shown, gameObject(), shownParent.Get(), layoutElement); }

void DisablableLayoutElement::SetShown(bool shown, Engine::GameObject& layoutParent, Engine::GameObject* content,
                                       Engine::Handle<Engine::LayoutElement>& element) {
    Utils::SetActiveSafe(content, shown);
    // The handle belongs to the caller, so what is found or added here is kept and later calls
    // skip the search.
    if (!element) element = &Utils::GetOrAddComponent<Engine::LayoutElement>(layoutParent);
    element->SetIgnoreLayout(!shown);
}

void DisablableLayoutElement::SetShown(bool shown, Engine::GameObject& layoutParent,
                                       Engine::Handle<Engine::LayoutElement>& element) {
    SetShown(shown, layoutParent, nullptr, element);
}

}  // namespace HalvernTools
