#pragma once

// Links a skinnable view to a skin controller: at start, when controller() is an ISkinController and
// skin an ISkinSettable, the view shows the controller's selected skin and then follows every skin
// activation the controller announces, until the link is destroyed. Otherwise it does nothing. The
// kit names no controller; a subclass says which one.

#include "ECSGame/Controller.h"
#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "kit/scene/ISkinController.h"
#include "kit/scene/ISkinSettable.h"

namespace HcUtils {

class CharacterSkinSetter : public Engine::Component {
public:
    Engine::Handle<Engine::Component> skin;   // a component implementing ISkinSettable

    // The linked view and controller; nullptr until the link is made at start (the view also once
    // it is destroyed).
    [[nodiscard]] ISkinSettable* skinSettable() const;
    [[nodiscard]] ISkinController* skinController() const noexcept { return linkedController; }
    // The skin controller to link to; none in the kit.
    [[nodiscard]] virtual HalvernTools::ECSGame::Controller* controller() const { return nullptr; }

    // Shows skin index on the linked view (nothing without one).
    void SetSkin(int index);

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Handle<Engine::Component> linkedView;
    // A controller is no engine object, so it is kept as a pointer and touched on destruction only
    // while controller() still answers it: one that went with its world is left alone.
    ISkinController* linkedController = nullptr;
    int subscription = 0;
};

}  // namespace HcUtils
