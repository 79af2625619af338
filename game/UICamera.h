#pragma once

// Marks the object that carries the UI camera, reached through UICamera::instance(). No fields.

#include "foundation/ComponentHasInstance.h"

namespace Pomvale {

class UICamera final : public HalvernTools::ComponentHasInstance<UICamera> {};

}  // namespace Pomvale
