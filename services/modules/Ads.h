#pragma once

// The ads module's shell. Ads are switched off in this build: AdsManager::AdsEnabled() is false
// and a rewarded-ad button never reports a watched ad, so every offer that needs one stays hidden.

#include <functional>
#include <string>

#include "engine/base/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Fwd.h"

namespace HalvernTools::Ads {

enum class AdType { RewardedVideo = 0, Interstitial = 1, Banner = 2 };

class AdsManager : public Engine::Component {
public:
    ~AdsManager() override = 0;   // abstract: a game derives its own
    [[nodiscard]] static bool AdsEnabled() noexcept { return false; }
};

// A button that offers a rewarded ad. Subscribers are never called in this build.
class WatchAdButtonView : public Engine::Component {
public:
    AdType type = AdType::RewardedVideo;
    Engine::Handle<Engine::Button> button;
    Engine::Handle<Engine::GameObject> availableParent;
    Engine::Handle<Engine::GameObject> notAvailableParent;
    std::string nameInAnalytics;

    void SubscribeAdWatched(const std::function<void(bool)>& /*onWatched*/) {}
    void SubscribeAdWatched(const std::function<void()>& /*onWatched*/) {}
};

// A reward row with a plain and an ad-tripled amount; no behaviour in this build.
class X1X3EarningView : public Engine::Component {
public:
    Engine::Handle<Engine::Label> x1Amount;
    Engine::Handle<Engine::Label> x3Amount;
    Engine::Handle<Engine::Label> x3Multiplier;
    Engine::Handle<WatchAdButtonView> x3Button;
    Engine::Handle<Engine::Button> x1Button;
    bool dollarSign = true;
};

}  // namespace HalvernTools::Ads
