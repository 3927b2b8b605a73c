#include "services/AdsControl.h"

#include "engine/Log.h"
#include "engine/Singleton.h"
#include "services/AdService.h"
#include "services/AnalyticsEvents.h"
#include "services/RewardedAdsControl.h"

void AdsControl::Awake() {
    if (!ClaimInstance(instance, this)) return;
    rewardedAdsControl = Ref<RewardedAdsControl>(GetComponent<RewardedAdsControl>());
    DontDestroyOnLoad(&gameObject());
    // Before the loader's first load, which comes in its Start.
    AdServices::InitializeOnce();
}

void AdsControl::ShowRewardedVideo(RewardType type) {
    rewardType = type;
    if (!IsPhonePlatform()) {
        GiveReward(false);
        return;
    }
    AnalyticsEvents::Instance()->RewardedAdsShow(type);
    RewardedAdsControl* loader = rewardedAdsControl.Get();
    // A second request while a video plays is left to that video's own end.
    if (loader && loader->CurrentState() == RewardedAdsControl::State::SHOWN) return;
    if (!loader || !loader->ShowRewardBasedAd()) EndWithoutReward();
}

void AdsControl::GiveReward(bool isGiveReward) {
    ++(isGiveReward ? rewardsGiven : refusalsGiven);
    (isGiveReward ? rewardEarned : noReward).Emit(rewardType);
}

void AdsControl::EndWithoutReward() {
    ++endedWithoutReward;
    Log::Info("Rewarded video request ended without a reward");
    endedUnanswered.Emit(rewardType);
}
