#pragma once

// Shows the one-line build description (BuildInfoManager::buildInfo) in its label each time it is
// enabled; without a label it does nothing.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/ui/Fwd.h"

namespace HalvernTools {

class BuildInfoView final : public Engine::Component {
public:
    Engine::Handle<Engine::Label> buildInfo;

    void OnEnable() override;
};

}  // namespace HalvernTools
