#pragma once

namespace Engine {
class Runtime;
}

namespace Pomvale {

// Connects the toolkit's services to the running engine: the developer mail's configuration,
// transport, main-thread queue and subject sources.
void SetupServices(Engine::Runtime& runtime);

}  // namespace Pomvale
