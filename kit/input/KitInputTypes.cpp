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
        .Field("isFixed", &HCJoystick::isFixed)
        .Field("maxDistance", &HCJoystick::maxDistance);
    registry.Class<HCJoystickView, Component>("HcUtils.HCJoystickView")
        .Field("originView", &HCJoystickView::originView)
        .Field("pointerView", &HCJoystickView::pointerView)
        .Field("uiCamera", &HCJoystickView::uiCamera);
    registry.Class<JoystickCharacterController, Component>("HcUtils.JoystickCharacterController")
        .Field("target", &JoystickCharacterController::target)
        .Field("relativeOffset", &JoystickCharacterController::relativeOffset);
    registry.Enum<SwipeType>("HcUtils.SwipeType",
                             {{"None", SwipeType::None},
                              {"Up", SwipeType::Up},
                              {"Down", SwipeType::Down},
                              {"Right", SwipeType::Right},
                              {"Left", SwipeType::Left}});
    registry.Class<InputProcessor, Component>("HcUtils.InputProcessor")
        .Field("minDistance", &InputProcessor::minDistance);
}

}  // namespace HcUtils
