/*
 * Shares a text, optionally followed by the game's link, when the button found through
 * GetComponent is clicked.
 */
#include "services/share/ShareButton.h"

#include "engine/base/Handle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "services/share/ShareManager.h"
#include "services/share/ShareSettings.h"

namespace HalvernTools {

void ShareButton::Awake() {
    Engine::Button* button = GetComponent<Engine::Button>();
    if (button == nullptr) return;
    clicked = button->onClick.Connect(this, &ShareButton::OnClick);
}

void ShareButton::OnClick() {
    // With addGameLink, "Hi" goes out as "Hi", a line break and the link; text itself is
    // unchanged, so repeated clicks do not pile up links.
    ShareManager::Share(addGameLink ? text + "\n" + ShareSettings::instance().gameLink() : text, title);
}

}  // namespace HalvernTools
