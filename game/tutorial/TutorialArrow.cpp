#include "game/tutorial/TutorialArrow.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/tween/TweenShortcuts.h"
#include "foundation/GizmosUtils.h"
#include "game/player/PlayerCharacter.h"
#include "kit/scene/CameraSwitch.h"

namespace Pomvale {

namespace {

using Engine::Vector3;

// The hover of an arrow whose point is off screen: this far from the player, at this height.
constexpr float hoverDistance = 2.0f;
constexpr float hoverHeight = 1.0f;
constexpr float hoverScale = 0.7f;

}  // namespace

void TutorialArrow::Start() {
    if (const HcUtils::CameraSwitch* rig = HcUtils::CameraSwitch::instance()) camera = rig->Camera();
    _startPosition = transform().position();
    targetPosition = _startPosition;
    targetRotation = transform().rotation();
    if (Engine::Transform* animated = animParent.Get()) {
        Engine::TweenLocalZ(*animated, -0.5f, _duration)
            .SetEase(Engine::Ease::OutFlash)
            .SetLoops(-1, Engine::LoopType::Yoyo);
        Engine::TweenLocalEulerAngles(*animated, {0.0f, 0.0f, 180.0f}, _duration)
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1, Engine::LoopType::Incremental);
    }
}

void TutorialArrow::Update() {
    bool offScreen = false;
    if (const Engine::Camera* view = camera.Get()) {
        const Vector3 point = view->WorldToScreenPoint(_startPosition);
        const auto width = static_cast<float>(Engine::Screen::width());
        const auto height = static_cast<float>(Engine::Screen::height());
        offScreen = point.x < screenThreshold * width || point.x > (1.0f - screenThreshold) * width || point.y < 0.0f ||
                    point.y > height;
    } else if (!missingCameraLogged) {
        missingCameraLogged = true;
        Engine::Log::Error("TutorialArrow: no camera switch with a camera in the scene; '%s' stays over its point",
                           gameObject().name().c_str());
    }
    const PlayerCharacter* player = PlayerCharacter::instance();
    if (offScreen && player != nullptr) {
        const Vector3 playerAt = player->transform().position();
        Vector3 towards = _startPosition - playerAt;
        towards.y = 0.0f;
        towards = towards.normalized();
        targetPosition = playerAt + towards * hoverDistance;
        targetPosition.y = hoverHeight;
        // Aimed at the point itself rather than along the ground: the line from the hover to the
        // point is the one the screen shows running to the point's place, wherever the camera
        // looks from; a line along the ground would be turned aside by the camera's tilt.
        const Vector3 aim = _startPosition - targetPosition;
        targetRotation = Engine::Quaternion::LookRotation(aim.sqrMagnitude() > 1e-6f ? aim : towards, Vector3::up);
        scale = hoverScale;
    } else {
        targetPosition = _startPosition;
        targetRotation = Engine::Quaternion::LookRotation(Vector3::down, Vector3::forward);
        scale = 1.0f;
    }
    const float delta = Engine::Time::deltaTime();
    Engine::Transform& at = transform();
    at.SetPosition(Vector3::MoveTowards(at.position(), targetPosition, _lerpSpeed * delta));
    at.SetRotation(Engine::Quaternion::Lerp(at.rotation(), targetRotation, _lerpSpeed * delta));
    at.SetLocalScale({scale, scale, scale});
}

void TutorialArrow::OnDrawGizmos() const {
    if (!Engine::Application::isEditor()) return;
    HalvernTools::GizmosUtils::DrawSphere(_startPosition, 0.5f, Engine::Color::red);
}

}  // namespace Pomvale
