#pragma once
// The front the hint popup calls for a rewarded video; it reports the outcome by its events.
// Off the phone platforms a hint is earned by the stand-in countdown where one is installed, and the
// answer is "no reward" at once where none is. A request that ends without a reward and
// without an answer (no video loaded, or the video closed early) is reported too, so the listener can
// give the board input back and never leave it frozen. One per application.
#include "core/Enums.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"
#include "services/AdService.h"

class RewardedAdsControl;

class AdsControl : public SingleInstance<AdsControl> {
public:
    RewardType rewardType = RewardType::HINT;
    // The answer to a request for a video of that reward type.
    Event<RewardType> rewardEarned;
    Event<RewardType> noReward;
    // The request ended with no answer (no video, or closed early).
    Event<RewardType> endedUnanswered;

    void Awake() override;
    void ShowRewardedVideo(RewardType type);
    void GiveReward(bool isGiveReward);
    // The request ended with no answer to send: hand the board back to the player.
    void EndWithoutReward();

    RewardedAdsControl* Loader() const { return rewardedAdsControl.Get(); }
    // Outcomes so far: answers with and without the reward, and requests that ended unanswered.
    int RewardsGiven() const { return rewardsGiven; }
    int RefusalsGiven() const { return refusalsGiven; }
    int EndedWithoutReward() const { return endedWithoutReward; }
    int StandInsShown() const { return standInsShown; }

private:
    void PlayStandIn(const AdServices::StandInPlayer& play);
    Ref<RewardedAdsControl> rewardedAdsControl;
    int rewardsGiven = 0;
    int refusalsGiven = 0;
    int endedWithoutReward = 0;
    int standInsShown = 0;
};
