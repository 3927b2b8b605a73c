#include "services/AdsControl.h"

#include "engine/Log.h"
#include "services/AdService.h"
#include "services/AnalyticsEvents.h"
#include "services/RewardedAdsControl.h"

void AdsControl::Awake() {
    if (!ClaimLongLivedInstance()) return;
    rewardedAdsControl = Ref<RewardedAdsControl>(GetComponent<RewardedAdsControl>());
    // Before the loader's first load, which comes in its Start.
    AdServices::InitializeOnce();
}

void AdsControl::ShowRewardedVideo(RewardType type) {
    rewardType = type;
    if (!IsPhonePlatform()) {
        // Off the phone platforms an empty player means nothing can be watched, so the request is
        // refused at once.
        if (const AdServices::StandInPlayer& play = AdServices::StandIn())
            PlayStandIn(play);
        else
            GiveReward(false);
        return;
    }
    AnalyticsEvents::Instance()->RewardedAdsShow(type);
    RewardedAdsControl* loader = rewardedAdsControl.Get();
    // A second request while a video plays is left to that video's own end.
    if (loader && loader->CurrentState() == RewardedAdsControl::State::SHOWN) return;
    if (!loader || !loader->ShowRewardBasedAd()) EndWithoutReward();
}

void AdsControl::PlayStandIn(const AdServices::StandInPlayer& play) {
    ++standInsShown;
    // The player may finish after this object is gone; the callback looks it up through the Ref
    // and then does nothing.
    Ref<AdsControl> self(this);
    play([self](bool watched) {
        AdsControl* front = self.Get();
        if (!front) return;
        if (watched)
            front->GiveReward(true);
        else
            front->EndWithoutReward();
    });
}

void AdsControl::GiveReward(bool isGiveReward) {
    // Counted before the signal, so listeners already see the new total.
    ++(isGiveReward ? rewardsGiven : refusalsGiven);
    (isGiveReward ? rewardEarned : noReward).Emit(rewardType);
}

void AdsControl::EndWithoutReward() {
    ++endedWithoutReward;
    Log::Info("Rewarded video request ended without a reward");
    endedUnanswered.Emit(rewardType);
}
