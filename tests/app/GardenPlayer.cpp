/*
 * Turns scripted intentions into pointer events and frames. Every higher action ends in
 * PlayerHands calls, which only Frame() carries on into the game, so the order of events and
 * frames decides what the game sees. Steering goes from ground points through StickTowards to a
 * stick direction, then through Push and Aim to a pointer position. The held flag and the last
 * pointer position link Push, PushAtOnce and LetGo.
 */
#include "tests/app/GardenPlayer.h"

#include <stdexcept>

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PlayerCharacter.h"
#include "kit/input/HCJoystick.h"
#include "kit/scene/CameraSwitch.h"
#include "support/EngineFixture.h"

namespace AppTests {

using Engine::Vector2;
using Engine::Vector3;

void EngineHands::Press(Vector2 at) { engine.MouseDown(at.x, at.y); }
void EngineHands::MoveTo(Vector2 at) { engine.input().QueueMouseMove(at); }
void EngineHands::Lift(Vector2 at) { engine.MouseUp(at.x, at.y); }

void EngineHands::Frame() {
    // The clock moves first, so code run inside the step already reads the new time.
    engine.clock().AdvanceSeconds(playFrame);
    engine.StepFrame(playFrame);
}

void GardenPlayer::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        hands.Frame();
        ++frames;
    }
}

int GardenPlayer::FramesUntil(const std::function<bool()>& done, int most) {
    for (int i = 1; i <= most; ++i) {
        Frames(1);
        if (done()) return i;
    }
    return -1;
}

void GardenPlayer::Tap(Vector2 at) {
    hands.Press(at);
    Frames(1);
    hands.Lift(at);
    Frames(1);
}

void GardenPlayer::Tap(const Engine::RectTransform& element) { Tap(ScreenPointOf(element)); }

Vector2 GardenPlayer::ScreenPointOf(const Engine::RectTransform& element) {
    const Engine::Canvas* canvas = element.GetComponentInParent<Engine::Canvas>();
    const Engine::Camera* camera = canvas != nullptr ? canvas->eventCamera() : nullptr;
    if (camera == nullptr) throw std::runtime_error("no camera shows '" + element.gameObject().name() + "'");
    // Averages the four projected corners, so the point is right wherever the element's pivot
    // lies.
    Vector3 sum;
    for (const Vector3 corner : element.GetWorldCorners()) sum += camera->WorldToScreenPoint(corner);
    return {sum.x / 4.0f, sum.y / 4.0f};
}

Vector2 GardenPlayer::StickBase() {
    return {static_cast<float>(Engine::Screen::width()) * 0.5f, static_cast<float>(Engine::Screen::height()) * 0.22f};
}

void GardenPlayer::Push(Vector2 stick) {
    if (!held) {
        pointer = StickBase();
        hands.Press(pointer);
        // The press gets a frame of its own at the base before the pointer moves off it;
        // PushAtOnce leaves this frame out.
        Frames(1);
        held = true;
    }
    Aim(stick);
}

void GardenPlayer::PushAtOnce(Vector2 stick) {
    if (!held) {
        pointer = StickBase();
        hands.Press(pointer);
        held = true;
    }
    Aim(stick);
}

void GardenPlayer::Aim(Vector2 stick) {
    const HcUtils::HCJoystick* joystick = HcUtils::HCJoystick::instance();
    const float reach = joystick != nullptr ? joystick->maxDistance : 100.0f;
    // Only the direction of stick counts: {0, 0.2} and {0, 1} both put the pointer a full reach
    // above the base.
    pointer = StickBase() + stick.normalized() * reach;
    hands.MoveTo(pointer);
}

void GardenPlayer::LetGo() {
    if (!held) return;
    hands.Lift(pointer);
    held = false;
    Frames(1);
}

Vector2 GardenPlayer::StickTowards(Vector3 from, Vector3 to) {
    const HcUtils::CameraSwitch* rig = HcUtils::CameraSwitch::instance();
    if (rig == nullptr) throw std::runtime_error("no camera rig to steer by");
    // Flattening the camera's forward keeps its tilt out of the steering. A flat forward of (0, 0,
    // 1) gives right (1, 0, 0), so a target at +x yields stick {1, 0}.
    const Vector3 forward = Vector3::ProjectOnPlane(rig->transform().forward(), Vector3::up).normalized();
    const Vector3 right = Vector3::Cross(Vector3::up, forward);
    Vector3 way = to - from;
    way.y = 0.0f;
    return Vector2{Vector3::Dot(way, right), Vector3::Dot(way, forward)}.normalized();
}

bool GardenPlayer::WalkTo(const std::vector<Vector3>& points, const std::function<bool()>& arrived, int most) {
    constexpr float reached = 0.3f;
    std::size_t next = 0;
    for (int i = 0; i < most && next < points.size(); ++i) {
        if (arrived && arrived()) {
            LetGo();
            return true;
        }
        const Pomvale::PlayerCharacter* gardener = Pomvale::PlayerCharacter::instance();
        if (gardener == nullptr) break;
        const Vector3 at = gardener->transform().position();
        Vector3 way = points[next] - at;
        way.y = 0.0f;
        if (way.Magnitude() < reached) {
            ++next;
            // Passing a point uses up one of the most turns but plays no frame.
            continue;
        }
        Push(StickTowards(at, points[next]));
        Frames(1);
    }
    // The first press and this lift each add a frame, so most = 900 can play up to 902.
    LetGo();
    return arrived ? arrived() : next == points.size();
}

}  // namespace AppTests
