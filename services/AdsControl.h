#pragma once
// The front the hint popup calls for a rewarded video, and that reports the outcome back to it.
// Off the phone platforms the answer is "no reward" at once. A request that ends without a reward and
// without an answer (no video loaded, or the video closed early) still gives the board input back, so
// the board is never left frozen. One per application.
#include "core/Enums.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class RewardedAdsControl;

class AdsControl : public Component {
public:
    static AdsControl* Instance() { return instance.Get(); }
    RewardType rewardType = RewardType::HINT;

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

private:
    static inline Ref<AdsControl> instance;
    Ref<RewardedAdsControl> rewardedAdsControl;
    int rewardsGiven = 0;
    int refusalsGiven = 0;
    int endedWithoutReward = 0;
};

// The platform the services see: Android, iOS and the web show videos, every other platform does not.
bool IsPhonePlatform();
