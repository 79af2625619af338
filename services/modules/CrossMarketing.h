#pragma once

// The cross-promotion module's data: the other apps shown in the game, the flags of which to show,
// the view scenes place, and the table import used in the editor (CrossMarketingFileProcessor.h).

#include <string>
#include <vector>

#include "engine/assets/Fwd.h"
#include "engine/assets/Sprite.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/ScriptableObject.h"
#include "engine/ui/Fwd.h"
#include "foundation/SettingsScriptable.h"

namespace HalvernTools {

struct CrossMarketingAppData {
    int id = -1;
    std::string appName = "???????";
    std::string appleID = "???????";
    std::string androidPackageId = "???????";
    Engine::Handle<Engine::Sprite> icon;
    bool showIOS = true;
    bool showAndroid = true;
};

// A data asset listing the promoted apps.
class CrossMarketingConfig final : public Engine::ScriptableObject {
public:
    std::vector<CrossMarketingAppData> data;
};

struct CrossMarketingShowFlag {
    int id = -1;
    bool show = false;
};

class CrossMarketingShowSettings final : public SettingsScriptable<CrossMarketingShowSettings> {
public:
    std::vector<CrossMarketingShowFlag> data;
};

// No behaviour in this build.
class CrossMarketingView : public Engine::Component {
public:
    Engine::Handle<Engine::Button> button;
    Engine::Handle<Engine::Label> header;
    Engine::Handle<Engine::Image> image;
};

}  // namespace HalvernTools
