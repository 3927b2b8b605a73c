#pragma once
// What the game needs of a mobile ad service: rewarded-video objects for an ad unit that load, report
// whether they are loaded, show, and raise loaded / failed-to-load / closed / earned-reward events.
// Events reach the game on the main thread: a service raises them with the Raise* helpers, which queue
// them on the MainThreadDispatcher; an event still queued when its ad is destroyed is dropped. A phone
// build plugs a real ad SDK in behind this; the stand-in local service is selected with --ads=local.
#include <functional>
#include <memory>
#include <string>

class RewardedAd {
public:
    RewardedAd() = default;
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;
    virtual ~RewardedAd() = default;

    std::function<void()> onLoaded;
    std::function<void(const std::string&)> onFailedToLoad;
    std::function<void()> onClosed;
    std::function<void(double, const std::string&)> onEarnedReward;
    virtual void Load() = 0;  // a default request: no targeting, no extras
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

protected:
    // Safe from any thread; the handler runs in a later frame on the main thread.
    void RaiseLoaded();
    void RaiseFailedToLoad(std::string message);
    void RaiseClosed();
    void RaiseEarnedReward(double amount, std::string type);
    // Queues `event` for the main thread, to run only if this ad still exists then.
    void PostToMainThread(std::function<void(RewardedAd&)> event);

private:
    std::shared_ptr<RewardedAd*> self = std::make_shared<RewardedAd*>(this);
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
// Replaces the service; the new one is initialised by the next InitializeOnce().
void Install(std::unique_ptr<AdService> service);
// Initialises the installed service the first time it is called for it (a completion that does nothing).
void InitializeOnce();
// Whether a rewarded video can ever be shown in this run: a service is installed and the platform is
// one the front asks it on.
bool CanShowVideos();

// Where no rewarded video can be shown, a hint is earned by watching a short stand-in countdown instead:
// `play(finished)` shows it and calls finished(watched) once, on the main thread. None is installed by
// default; a phone build never uses it.
using StandInPlayer = std::function<void(std::function<void(bool watched)> finished)>;
void InstallStandIn(StandInPlayer play);
const StandInPlayer& StandIn();
// Whether a hint can be earned in this run: by a video, or by the stand-in where there is none. When
// false, every request is refused at once.
bool CanEarnHints();
}  // namespace AdServices

// The platform the services see: Android, iOS and the web show videos, every other platform does not.
bool IsPhonePlatform();
