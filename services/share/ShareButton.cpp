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
    button->onClick.AddListener([self = Engine::Handle<ShareButton>(this)] {
        if (ShareButton* alive = self.Get()) alive->OnClick();
    });
}

void ShareButton::OnClick() {
    ShareManager::Share(addGameLink ? text + "\n" + ShareSettings::instance().gameLink() : text, title);
}

}  // namespace HalvernTools
