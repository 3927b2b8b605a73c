/*
 * Start picks the ad unit and requests a video; the ad's callbacks then move the state on, and
 * each close requests the next video. The reward and close handlers share rewardEarned: the first
 * sets it, the second reads it to tell a rewarded video from an abandoned one, so the reward must
 * be reported before the close.
 */
#include "services/RewardedAdsControl.h"

#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "services/AdsControl.h"
#include "services/ServiceSettings.h"

void RewardedAdsControl::Start() {
    SetAdUnitID();
    CreateAndLoadRewardedAd();
}

void RewardedAdsControl::SetAdUnitID() {
    adUnitId = ServiceSettings::RewardedAdUnitId();
    if (isTest) adUnitId = ServiceSettings::REWARDED_TEST_AD_UNIT_ID;
}

void RewardedAdsControl::CreateAndLoadRewardedAd() {
    // Dropping the old ad first means both early returns leave no ad and state NONE, so
    // ShowRewardBasedAd returns false.
    rewardedAd.reset();
    state = State::NONE;
    AdService* service = AdServices::Current();
    if (!service) return;
    AdServices::InitializeOnce();
    rewardedAd = service->CreateRewardedAd(adUnitId);
    if (!rewardedAd) return;
    rewardedAd->onLoaded = [this] { HandleRewardedAdLoaded(); };
    rewardedAd->onFailedToLoad = [this](const std::string& m) { HandleRewardedAdFailedToLoad(m); };
    rewardedAd->onEarnedReward = [this](double a, const std::string& t) { HandleUserEarnedReward(a, t); };
    rewardedAd->onClosed = [this] { HandleRewardedAdClosed(); };
    // Handlers and LOADING are set before Load, since a result arriving during that call would be
    // ignored in any other state.
    state = State::LOADING;
    ++loadsStarted;
    rewardedAd->Load();
}

bool RewardedAdsControl::ShowRewardBasedAd() {
    if (!rewardedAd || !rewardedAd->IsLoaded()) return false;
    state = State::SHOWN;
    // Cleared before Show so that only a reward from this video counts at its close.
    rewardEarned = false;
    ++videosShown;
    rewardedAd->Show();
    return true;
}

void RewardedAdsControl::HandleRewardedAdLoaded() {
    Log::Info("HandleRewardedAdLoaded event received");
    if (state == State::LOADING) state = State::LOADED;
}

void RewardedAdsControl::HandleRewardedAdFailedToLoad(const std::string&) {
    Log::Info("HandleRewardedAdFailedToLoad event received");
    if (state == State::LOADING) state = State::FAILED;
}

void RewardedAdsControl::HandleRewardedAdClosed() {
    Log::Info("HandleRewardedAdClosed event received");
    const bool rewarded = rewardEarned;
    rewardEarned = false;
    // Closing without the reward sends no result, but the request has ended: the board is given back.
    if (!rewarded)
        if (auto* front = GetComponent<AdsControl>()) front->EndWithoutReward();
    CreateAndLoadRewardedAd();
}

void RewardedAdsControl::HandleUserEarnedReward(double amount, const std::string& type) {
    char amountText[32];
    // %g drops trailing zeros: 10.0 is logged as "10", 0.5 as "0.5".
    std::snprintf(amountText, sizeof amountText, "%g", amount);
    Log::Info(std::string("HandleRewardedAdRewarded event received for ") + amountText + " " + type);
    rewardEarned = true;
    if (auto* front = GetComponent<AdsControl>()) front->GiveReward(true);
}

const char* RewardedAdsControl::StateName(State s) {
    switch (s) {
        case State::NONE:
            return "none";
        case State::LOADING:
            return "loading";
        case State::LOADED:
            return "loaded";
        case State::FAILED:
            return "failed";
        case State::SHOWN:
            return "shown";
    }
    // Reached only by a value outside the enumerators.
    return "none";
}
