#pragma once

#include "foundation/SettingsScriptable.h"

// The game's settings asset (in the global namespace, as its asset name is looked up): the physics
// layer mask the player character's depot scan queries. Its value comes from the packaged asset;
// the default finds nothing.
class GameSettings final : public HalvernTools::SettingsScriptable<GameSettings> {
public:
    int depotMask = 0;
};
