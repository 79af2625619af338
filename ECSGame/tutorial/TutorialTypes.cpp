#include "ECSGame/tutorial/TutorialTypes.h"

#include "ECSGame/tutorial/Highlighter.h"
#include "ECSGame/tutorial/TutorialAssistantView.h"
#include "ECSGame/tutorial/TutorialButton.h"
#include "ECSGame/tutorial/TutorialButtonReference.h"
#include "ECSGame/tutorial/TutorialManager.h"
#include "ECSGame/tutorial/TutorialSettings.h"
#include "engine/core/Component.h"
#include "engine/reflect/Registration.h"

namespace HalvernTools::ECSGame::Tutorial {

void RegisterTutorialSceneTypes(Engine::TypeRegistry& registry) {
    registry.Class<TutorialSettings, SettingsScriptableBase>("HalvernTools.ECSGame.Tutorial.TutorialSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field("enabledByDefaultInDevelop", &TutorialSettings::enabledByDefaultInDevelop)
        .Field("_enabled", &TutorialSettings::_enabled)
        .Field("_enabledInited", &TutorialSettings::_enabledInited);
    registry.Class<TutorialManager, Engine::Component>("HalvernTools.ECSGame.Tutorial.TutorialManager")
        .Field("chapters", &TutorialManager::chapters)
        .Field("chapterUpdateInterval", &TutorialManager::chapterUpdateInterval);
    registry.Class<Highlighter, Engine::Component>("HalvernTools.ECSGame.Tutorial.Highlighter")
        .Field("helpText", &Highlighter::helpText)
        .Field("dimMaskRect", &Highlighter::dimMaskRect)
        .Field("margin", &Highlighter::margin);
    registry.Class<TutorialButtonAbstarct, Engine::Component>("HalvernTools.ECSGame.Tutorial.TutorialButtonAbstarct")
        .Abstract();
    registry.Class<TutorialButton, TutorialButtonAbstarct>("HalvernTools.ECSGame.Tutorial.TutorialButton")
        .Field("showTouch", &TutorialButton::showTouch)
        .Field("touchShift", &TutorialButton::touchShift)
        .Field("highlighterTemplate", &TutorialButton::highlighterTemplate)
        .Field("dynamic", &TutorialButton::dynamic);
    registry.Class<TutorialButtonReference, TutorialButtonAbstarct>(
                "HalvernTools.ECSGame.Tutorial.TutorialButtonReference")
        .Field("tutorialButton", &TutorialButtonReference::tutorialButton);
    registry.Class<TutorialAssistantView, Engine::Component>("HalvernTools.ECSGame.Tutorial.TutorialAssistantView")
        .Field("textLabel", &TutorialAssistantView::textLabel)
        .Field("parent", &TutorialAssistantView::parent)
        .Field("anim", &TutorialAssistantView::anim)
        .Field("canCloseParent", &TutorialAssistantView::canCloseParent)
        .Field("letterDelay", &TutorialAssistantView::letterDelay)
        .Field("skipTextAnimationOnTap", &TutorialAssistantView::skipTextAnimationOnTap)
        .Field("tutorialButton", &TutorialAssistantView::tutorialButton);
    registry.Class<TutorialChapter, Engine::Component>("HalvernTools.ECSGame.Tutorial.TutorialChapter")
        .Abstract();
}

}  // namespace HalvernTools::ECSGame::Tutorial
