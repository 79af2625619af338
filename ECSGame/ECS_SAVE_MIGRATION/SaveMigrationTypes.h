#pragma once

#include "engine/reflect/Fwd.h"

namespace HalvernTools::ECSGame::DataMigration {

// Registers the migration settings, and the what's-new window with its template holder when the
// registry has the toolkit's windows (the UI types come first in a full registry). No saved type.
void RegisterSaveMigrationTypes(Engine::TypeRegistry& registry);

}  // namespace HalvernTools::ECSGame::DataMigration
