/*
 * Gives the small components their reactions to engine callbacks, a destroy or a log line each,
 * and tells whether the art-import folders were filled in.
 */
#include "foundation/SmallBehaviours.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"

namespace HalvernTools {

void DestroyOnAwake::Awake() { Engine::Runtime::Current().Destroy(&gameObject()); }

void LogOnEnable::OnEnable() { Engine::Log::Info("LogOnEnable: '%s' enabled", name().c_str()); }
void LogOnEnable::OnDisable() { Engine::Log::Info("LogOnEnable: '%s' disabled", name().c_str()); }

void CallOnEnable::OnEnable() { Engine::Log::Info("hi"); }
void CallOnEnable::OnDisable() { Engine::Log::Info("bye"); }

bool UpdateArtResourcesSettings::setupDone() const {
    // The std::string comparison is by content, so an untouched default counts as not set;
    // folder_external_postprocessed plays no part.
    return !folder_in_assets.empty() && !folder_external.empty() && folder_in_assets != examplePath &&
           folder_external != examplePath;
}

}  // namespace HalvernTools
