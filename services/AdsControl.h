#pragma once
// The front the hint popup calls for a rewarded video, and that reports the outcome back to it.
// Off the phone platforms the answer is "no reward" at once. One per application.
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

private:
    static inline Ref<AdsControl> instance;
    Ref<RewardedAdsControl> rewardedAdsControl;
};

// The platform the services see: Android and iOS show videos, every other platform does not.
bool IsPhonePlatform();
