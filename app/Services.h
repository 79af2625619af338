#pragma once

// Connects the toolkit's services to the running engine: the developer mail's configuration,
// transport, main-thread queue, URL opener and subject sources. The connection must end before
// the runtime does: it ends the mail sends still in flight (a short bounded wait, then they are
// cancelled), so that none posts its result into the runtime's queue once that is gone.

#include <chrono>

#include "engine/runtime/Fwd.h"

namespace Pomvale {

class ServicesConnection final {
public:
    // How long quitting waits for mail sends in flight before cancelling them.
    static constexpr std::chrono::milliseconds sendsWaitAtQuit{2000};

    explicit ServicesConnection(Engine::Runtime& runtime, std::chrono::milliseconds sendsWait = sendsWaitAtQuit);
    ~ServicesConnection();
    ServicesConnection(const ServicesConnection&) = delete;
    ServicesConnection& operator=(const ServicesConnection&) = delete;

private:
    std::chrono::milliseconds sendsWait;
};

}  // namespace Pomvale
