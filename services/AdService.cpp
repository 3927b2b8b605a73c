#include "services/AdService.h"

#include "engine/platform/Platform.h"
#include "services/MainThreadDispatcher.h"

bool IsPhonePlatform() {
    const std::string name = Platform::Name();
    return name == "Android" || name == "iOS" || name == "Web";
}

void RewardedAd::PostToMainThread(std::function<void(RewardedAd&)> event) {
    // The ad owns the strong pointer, so once it is destroyed lock() fails and the queued event
    // does nothing.
    std::weak_ptr<RewardedAd*> weak = self;
    MainThreadDispatcher::Post([weak, event = std::move(event)] {
        if (auto alive = weak.lock()) event(**alive);
    });
}

// Handlers are copied before the call: a handler may replace (and so destroy) the ad that raised it.
void RewardedAd::RaiseLoaded() {
    PostToMainThread([](RewardedAd& ad) {
        if (auto handler = ad.onLoaded) handler();
    });
}

void RewardedAd::RaiseFailedToLoad(std::string message) {
    PostToMainThread([message = std::move(message)](RewardedAd& ad) {
        if (auto handler = ad.onFailedToLoad) handler(message);
    });
}

void RewardedAd::RaiseClosed() {
    PostToMainThread([](RewardedAd& ad) {
        if (auto handler = ad.onClosed) handler();
    });
}

void RewardedAd::RaiseEarnedReward(double amount, std::string type) {
    PostToMainThread([amount, type = std::move(type)](RewardedAd& ad) {
        if (auto handler = ad.onEarnedReward) handler(amount, type);
    });
}

namespace {
struct Slot {
    std::unique_ptr<AdService> service;
    bool initialized = false;
    AdServices::StandInPlayer standIn;
};
Slot& TheSlot() {
    static Slot slot;
    return slot;
}
}  // namespace

namespace AdServices {
AdService* Current() {
    return TheSlot().service.get();
}

void Install(std::unique_ptr<AdService> service) {
    TheSlot().service = std::move(service);
    // Cleared so that the new service gets its own initialisation even if the previous one had
    // been initialised.
    TheSlot().initialized = false;
}

void InitializeOnce() {
    Slot& slot = TheSlot();
    if (!slot.service || slot.initialized) return;
    // Set before the call, so an InitializeOnce made from inside Initialize returns at once.
    slot.initialized = true;
    slot.service->Initialize([] {});
}

bool CanShowVideos() {
    return Current() != nullptr && IsPhonePlatform();
}

void InstallStandIn(StandInPlayer play) {
    TheSlot().standIn = std::move(play);
}

const StandInPlayer& StandIn() {
    return TheSlot().standIn;
}

bool CanEarnHints() {
    return CanShowVideos() || (!IsPhonePlatform() && StandIn());
}
}  // namespace AdServices
