#pragma once
// Keeps one rewarded video loaded from the ad service and reacts to its events (on the main thread).
// The ad unit id is a setting; with isTest the ad network's public test unit replaces it.
// Loader states: NONE (no service, or not started) -> LOADING -> LOADED or FAILED; LOADED -> SHOWN on
// show; a close (SHOWN -> LOADING) starts the next load. After a failed load no retry is made.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "services/AdService.h"

class RewardedAdsControl : public Component {
public:
    enum class State { NONE, LOADING, LOADED, FAILED, SHOWN };

    bool isTest = false;
    std::string adUnitId;

    void Start() override;
    void SetAdUnitID();
    void CreateAndLoadRewardedAd();
    // Shows the loaded video; false when there is none (nothing is shown and nothing will be reported).
    bool ShowRewardBasedAd();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(double amount, const std::string& type);

    RewardedAd* CurrentAd() const { return rewardedAd.get(); }
    State CurrentState() const { return state; }
    static const char* StateName(State state);
    int LoadsStarted() const { return loadsStarted; }
    int VideosShown() const { return videosShown; }

private:
    std::unique_ptr<RewardedAd> rewardedAd;
    State state = State::NONE;
    bool rewardEarned = false;  // during the video being shown
    int loadsStarted = 0;
    int videosShown = 0;
};
