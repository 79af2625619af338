#pragma once

// The game root's gateway to the save file. The root calls it for its one load at start-up, for
// every save (autosave, background, quit) and to tell whether a save exists; it clears the store
// itself. NoSaveService keeps nothing, so every launch starts a new game; the save-file service
// implements this interface and the game's root hands it out from GameRoot::CreateSaveService.

#include <string>

#include "engine/entities/EntityStore.h"

namespace HalvernTools::ECSGame {

class ISaveService {
public:
    virtual ~ISaveService() = default;
    // Loads the save into the store, which the root has just emptied. True when the store now
    // holds the saved world; false for no save or a broken one (the root then starts a new game
    // and empties the store again). Reports its own failures; should not throw (a throw is logged
    // and counts as false).
    virtual bool TryLoadWorld(Engine::EntityStore& store) = 0;
    // Writes the whole store, replacing the previous save. A failure may reach the caller.
    virtual void SaveWorld(const Engine::EntityStore& store) = 0;
    // Why the last SaveWorld kept nothing, on one line; empty when it worked.
    [[nodiscard]] virtual std::string SaveProblem() const { return {}; }
    [[nodiscard]] virtual bool SaveExists() const = 0;
    // What the player should be told about the last TryLoadWorld (a save that did not load and
    // what was loaded instead); empty when nothing.
    [[nodiscard]] virtual std::string TakeLoadNotice() { return {}; }
};

// Keeps nothing: no save ever exists, and saving does nothing.
class NoSaveService final : public ISaveService {
public:
    bool TryLoadWorld(Engine::EntityStore& /*store*/) override { return false; }
    void SaveWorld(const Engine::EntityStore& /*store*/) override {}
    [[nodiscard]] bool SaveExists() const override { return false; }
};

}  // namespace HalvernTools::ECSGame
