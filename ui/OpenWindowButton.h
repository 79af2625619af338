#pragma once

#include <string>

#include "engine/core/Component.h"

namespace HalvernTools {

// On a button: a click shows the registry's window whose object is named windowName (nothing
// when no window allowed in the current orientation has that name).
class OpenWindowButton : public Engine::Component {
public:
    std::string windowName;

    void Awake() override;
};

}  // namespace HalvernTools
