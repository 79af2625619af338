/*
 * Copies the camera's rotation instead of aiming at its position, so billboards sharing a camera
 * stay parallel.
 */
#include "kit/scene/BillboardCameraAligned.h"

#include "engine/core/Transform.h"

namespace HcUtils {

void BillboardCameraAligned::Update() {
    if (const Engine::Camera* camera = Camera()) transform().SetRotation(camera->transform().rotation());
}

}  // namespace HcUtils
