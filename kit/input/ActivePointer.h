#pragma once

// The pointer that drives the kit's joystick and swipes: the mouse (-1) when it is tracked, else
// finger 0, else none. Other fingers never steer. Reads TouchesManager's list of this frame.

#include <memory>

#include "services/input/Touch.h"

namespace HcUtils {

[[nodiscard]] std::shared_ptr<HalvernTools::Touch> ActivePointer();

}  // namespace HcUtils
