#pragma once

// Forward declarations of the tween facility.

namespace Engine {

class Tween;
class TweenHandle;
class TweenRunner;

}  // namespace Engine
