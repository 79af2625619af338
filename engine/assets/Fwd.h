#pragma once

// Forward declarations of the packaged data assets and the references to them.

namespace Engine {

class AudioClip;
class Material;
class Sprite;

}  // namespace Engine
