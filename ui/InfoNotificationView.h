#pragma once

// An info notification and its settings asset; data only in this build.

#include <vector>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/ui/Fwd.h"
#include "foundation/SettingsScriptable.h"

namespace HalvernTools {

class InfoNotificationView : public Engine::Component {
public:
    Engine::Handle<Engine::Label> label;
    float duration = 1.0f;   // seconds
    std::vector<Engine::Handle<Engine::Graphic>> fadeOutItems;
};

class InfoNotificationSettings : public SettingsScriptable<InfoNotificationSettings> {
public:
    // Serialised as "template" (a keyword in C++).
    Engine::Handle<InfoNotificationView> notificationTemplate;
};

}  // namespace HalvernTools
