#pragma once

// The badge of the running income multipliers: shown while one runs, with their product ("x6")
// and the shortest remaining time ("(4 s)"). Checked every fixed step; it shows nothing until the
// money controller exists.

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

namespace HalvernTools::ECSGame::Player::Money {

class IncomeMultiplierView : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> activeParent;   // each optional
    Engine::Handle<Engine::Label> multiplierLabel;
    Engine::Handle<Engine::Label> remainingTime;

    void FixedUpdate() override;
};

}  // namespace HalvernTools::ECSGame::Player::Money
