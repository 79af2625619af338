/*
 * Fills one EmailSetup with the engine's services and hands it to the mail code, then ends the
 * sends when the connection is destroyed. Most sources are functions and not values, so they are
 * asked when the mail code calls them, not when the connection is made.
 */
#include "app/Services.h"

#include <cstdio>
#include <memory>

#include "engine/mail/CurlMailTransport.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/tasks/FrameScheduler.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "foundation/BuildMode.h"
#include "services/mail/Email.h"

namespace Pomvale {

ServicesConnection::ServicesConnection(Engine::Runtime& runtime, std::chrono::milliseconds sendsWaitAtEnd)
    : sendsWait(sendsWaitAtEnd) {
    HalvernTools::EmailSetup setup;
    setup.settings = HalvernTools::EmailSettings::Load();
    setup.transport = std::make_shared<Engine::CurlMailTransport>();
    // Captured as a pointer, by value: the lambda outlives this constructor, so it must not hold a
    // reference to the local variable.
    Engine::FrameScheduler* scheduler = &runtime.scheduler();
    // The scheduler lives as long as the runtime, and the destructor stops every post before that.
    setup.postToMainThread = [scheduler](std::function<void()> action) { scheduler->Post(std::move(action)); };
    setup.openUrl = [](const std::string& url) { Engine::Runtime::Current().urlOpener().OpenURL(url); };
    setup.titleSources.productName = [] { return Engine::Application::productName(); };
    setup.titleSources.deviceModel = [] { return Engine::Application::deviceModel(); };
    setup.titleSources.localShortTime = [] {
        const Engine::DateTimeParts now = Engine::BreakDownTicks(Engine::WallClock::Current().LocalNowTicks());
        char text[16];
        // Pads both parts to two digits, so five past nine gives "09:05".
        std::snprintf(text, sizeof text, "%02d:%02d", now.hour, now.minute);
        return std::string(text);
    };
    setup.titleSources.buildInfo = [] { return HalvernTools::BuildInfoManager::buildInfo(); };
    HalvernTools::Email::Setup(std::move(setup));
}

// Uses the wait given to the constructor. The runtime must still exist here, because a send that
// finishes during the wait may post to its scheduler.
ServicesConnection::~ServicesConnection() { HalvernTools::Email::FinishSends(sendsWait); }

}  // namespace Pomvale
