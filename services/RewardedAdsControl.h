#pragma once
// Keeps one rewarded video loaded from the ad service and reacts to its events (on the main thread).
// The ad unit id is a setting; with isTest the ad network's public test unit replaces it.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "services/AdService.h"

class RewardedAdsControl : public Component {
public:
    bool isTest = false;
    std::string adUnitId;

    void Start() override;
    void SetAdUnitID();
    void CreateAndLoadRewardedAd();
    void ShowRewardBasedAd();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(double amount, const std::string& type);

    RewardedAd* CurrentAd() const { return rewardedAd.get(); }

private:
    std::unique_ptr<RewardedAd> rewardedAd;
};
