/*
 * Sets up objects that outlive scene changes. A root registers itself in Awake, which is how
 * InitOnStart knows whether one must be made, and then applies the frame rate. The manager instead
 * refuses duplicates.
 */
#include "foundation/HVNGameRoot.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "foundation/InPrefs.h"

namespace HalvernTools {

void HVNGameRoot::Awake() {
    // A later root replaces an earlier one here without destroying it.
    registered = this;
    Engine::Runtime::Current().DontDestroyOnLoad(gameObject());
    FrameRate::Init();
}

void HVNGameRoot::InitOnStart() {
    if (Engine::Object::IsAlive(registered.Get())) return;
    Engine::GameObject::Create("HVNGameRoot").AddComponent<HVNGameRoot>();
}

void FrameRate::Init() {
    const FrameRateSettings& settings = config();
    if (!settings.defaultFPSEnabled) return;
    const IntInPrefs stored("defaultFPSSet", settings.defaultFPS);
    const int rate = stored.value();
    // A stored rate of 0 or below would stop or unpace the game; the engine keeps its default then.
    if (rate > 0) Engine::Application::SetTargetFrameRate(rate);
}

void HalvernManager::Awake() {
    if (HalvernManager* first = instance(); first != nullptr && first != this) {
        // The whole game object goes, including its other components; returning now keeps the
        // duplicate from reaching the base Awake.
        Engine::Runtime::Current().Destroy(&gameObject());
        return;
    }
    ComponentHasInstance::Awake();
    Engine::Runtime::Current().DontDestroyOnLoad(gameObject());
}

}  // namespace HalvernTools
