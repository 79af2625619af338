#pragma once

// Forward declarations of the camera rig's types.

namespace Engine {

class CameraBrain;
class VirtualCamera;

}  // namespace Engine
