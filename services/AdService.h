#pragma once
// What the game needs of a mobile ad service: rewarded-video objects for an ad unit that load, report
// whether they are loaded, show, and raise loaded / failed-to-load / closed / earned-reward events.
// Events must reach the game on the main thread (the runtime's frame). A phone build plugs a real ad SDK
// in behind this; the stand-in local service is selected with --ads=local.
#include <functional>
#include <memory>
#include <string>

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    std::function<void()> onLoaded;
    std::function<void(const std::string&)> onFailedToLoad;
    std::function<void()> onClosed;
    std::function<void(double, const std::string&)> onEarnedReward;
    virtual void Load() = 0;  // a default request: no targeting, no extras
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual void Initialize(std::function<void()> done) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

namespace AdServices {
// The service in use; none on a desktop build (rewarded videos are then never shown).
AdService* Current();
void Install(std::unique_ptr<AdService> service);
}  // namespace AdServices
