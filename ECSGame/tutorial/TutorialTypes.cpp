#include "ECSGame/tutorial/TutorialTypes.h"

#include "ECSGame/tutorial/Highlighter.h"
#include "ECSGame/tutorial/TutorialButton.h"
#include "ECSGame/tutorial/TutorialManager.h"
#include "ECSGame/tutorial/TutorialSettings.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace HalvernTools::ECSGame::Tutorial {

void RegisterTutorialSceneTypes(Engine::TypeRegistry& registry) {
    registry.Class<TutorialSettings, SettingsScriptableBase>("TutorialSettings",
                                                             "HalvernTools.ECSGame.Tutorial.TutorialSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("enabledByDefaultInDevelop", &TutorialSettings::enabledByDefaultInDevelop)
        .Field("_enabled", &TutorialSettings::_enabled)
        .Field("_enabledInited", &TutorialSettings::_enabledInited);
    registry.Class<TutorialManager, Engine::Component>("TutorialManager", "HalvernTools.ECSGame.Tutorial.TutorialManager")
        .Field("chapterUpdateInterval", &TutorialManager::chapterUpdateInterval);
    registry.Class<Highlighter, Engine::Component>("Highlighter", "HalvernTools.ECSGame.Tutorial.Highlighter");
    registry.Class<TutorialButton, Engine::Component>("TutorialButton", "HalvernTools.ECSGame.Tutorial.TutorialButton");
    registry.Class<TutorialChapter, Engine::Component>("TutorialChapter", "HalvernTools.ECSGame.Tutorial.TutorialChapter")
        .Abstract();
}

}  // namespace HalvernTools::ECSGame::Tutorial
