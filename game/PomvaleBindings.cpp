/*
 * Answers two lookups for kit classes: the billboard's camera, read from the current camera switch
 * at each call, and the skin setter's controller, fetched by type.
 */
#include "game/PomvaleBindings.h"

#include "ECSGame/GameRoot.h"
#include "game/levels/PomvaleMoneySkinController.h"
#include "kit/scene/CameraSwitch.h"

namespace Pomvale {

Engine::Camera* PomvaleBillboard::Camera() const {
    const HcUtils::CameraSwitch* cameras = HcUtils::CameraSwitch::instance();
    return cameras == nullptr ? nullptr : cameras->Camera();
}

HalvernTools::ECSGame::Controller* PomvaleCharacterSkinSetter::controller() const {
    return HalvernTools::ECSGame::Controller::Get<PomvaleMoneySkinController>();
}

}  // namespace Pomvale
