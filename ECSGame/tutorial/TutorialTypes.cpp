/*
 * Describes the tutorial's classes to the reflection registry, each with its name, its base class
 * and the fields to expose. A single call to RegisterTutorialSceneTypes does it all. A member that
 * is not listed here stays unknown to the registry, so a new scene field needs its own entry as
 * well as its declaration.
 */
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
    // The two underscore fields are the ones enabled() fills in on first use. If an instance
    // already has _enabledInited set, enabled() returns _enabled as it stands and does not look at
    // enabledByDefaultInDevelop.
    registry.Class<TutorialSettings, SettingsScriptableBase>("HalvernTools.ECSGame.Tutorial.TutorialSettings")
        .ClosedFrom<SettingsScriptableBase>()
        .Field(HT_MEMBER(TutorialSettings, enabledByDefaultInDevelop))
        .Field(HT_MEMBER(TutorialSettings, _enabled))
        .Field(HT_MEMBER(TutorialSettings, _enabledInited));
    // shownChapter and remainingToChapterUpdate are not registered: the manager works them out
    // while it runs.
    registry.Class<TutorialManager, Engine::Component>("HalvernTools.ECSGame.Tutorial.TutorialManager")
        .Field(HT_MEMBER(TutorialManager, chapters))
        .Field(HT_MEMBER(TutorialManager, chapterUpdateInterval));
    registry.Class<Highlighter, Engine::Component>("HalvernTools.ECSGame.Tutorial.Highlighter")
        .Field(HT_MEMBER(Highlighter, helpText))
        .Field(HT_MEMBER(Highlighter, dimMaskRect))
        .Field(HT_MEMBER(Highlighter, margin));
    // Common base of the two button classes below. The tutorialButton handle of a reference has
    // this type, so it can point to a real button or to another reference.
    registry.Class<TutorialButtonAbstarct, Engine::Component>("HalvernTools.ECSGame.Tutorial.TutorialButtonAbstarct")
        .Abstract();
    registry.Class<TutorialButton, TutorialButtonAbstarct>("HalvernTools.ECSGame.Tutorial.TutorialButton")
        .Field(HT_MEMBER(TutorialButton, showTouch))
        .Field(HT_MEMBER(TutorialButton, touchShift))
        .Field(HT_MEMBER(TutorialButton, highlighterTemplate))
        .Field(HT_MEMBER(TutorialButton, dynamic));
    registry
        .Class<TutorialButtonReference, TutorialButtonAbstarct>("HalvernTools.ECSGame.Tutorial.TutorialButtonReference")
        .Field(HT_MEMBER(TutorialButtonReference, tutorialButton));
    registry.Class<TutorialAssistantView, Engine::Component>("HalvernTools.ECSGame.Tutorial.TutorialAssistantView")
        .Field(HT_MEMBER(TutorialAssistantView, textLabel))
        .Field(HT_MEMBER(TutorialAssistantView, parent))
        .Field(HT_MEMBER(TutorialAssistantView, anim))
        .Field(HT_MEMBER(TutorialAssistantView, canCloseParent))
        .Field(HT_MEMBER(TutorialAssistantView, letterDelay))
        .Field(HT_MEMBER(TutorialAssistantView, skipTextAnimationOnTap))
        .Field(HT_MEMBER(TutorialAssistantView, tutorialButton));
    // Abstract because condition and Showing are pure virtual; only chapters derived from it can
    // exist in a scene.
    registry.Class<TutorialChapter, Engine::Component>("HalvernTools.ECSGame.Tutorial.TutorialChapter").Abstract();
}

}  // namespace HalvernTools::ECSGame::Tutorial
