/*
 * Gives the input types their registry names and lists the members that scenes may set. State that
 * the components work out while running, such as dragDir or lastSwipe, is left out.
 */
#include "kit/input/KitInputTypes.h"

#include "engine/core/Component.h"
#include "engine/reflect/Registration.h"
#include "kit/input/HCJoystick.h"
#include "kit/input/HCJoystickView.h"
#include "kit/input/IControllable.h"
#include "kit/input/InputProcessor.h"
#include "kit/input/JoystickCharacterController.h"

namespace HcUtils {

void RegisterKitInputTypes(Engine::TypeRegistry& registry) {
    // This folder's code module.
    const Engine::TypeRegistry::GroupScope group(registry, "HcUtils");
    using Engine::Component;
    registry.Interface<IControllable>("HcUtils.IControllable");
    registry.Class<HCJoystick, Component>("HcUtils.HCJoystick")
        .Field(HT_MEMBER(HCJoystick, isFixed))
        .Field(HT_MEMBER(HCJoystick, maxDistance));
    // joystick and rect are not listed because Awake takes both from the view's own object.
    registry.Class<HCJoystickView, Component>("HcUtils.HCJoystickView")
        .Field(HT_MEMBER(HCJoystickView, originView))
        .Field(HT_MEMBER(HCJoystickView, pointerView))
        .Field(HT_MEMBER(HCJoystickView, uiCamera));
    // Only target is a field; Awake derives controllable from it, so a scene refers to a plain
    // component.
    registry.Class<JoystickCharacterController, Component>("HcUtils.JoystickCharacterController")
        .Field(HT_MEMBER(JoystickCharacterController, target))
        .Field(HT_MEMBER(JoystickCharacterController, relativeOffset));
    // The names are spelled out separately from the enumerators, so a new SwipeType value needs
    // its own pair here.
    registry.Enum<SwipeType>("HcUtils.SwipeType", {{"None", SwipeType::None},
                                                   {"Up", SwipeType::Up},
                                                   {"Down", SwipeType::Down},
                                                   {"Right", SwipeType::Right},
                                                   {"Left", SwipeType::Left}});
    registry.Class<InputProcessor, Component>("HcUtils.InputProcessor").Field(HT_MEMBER(InputProcessor, minDistance));
}

}  // namespace HcUtils
