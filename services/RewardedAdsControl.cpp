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
    rewardedAd.reset();
    AdService* service = AdServices::Current();
    if (!service) return;
    rewardedAd = service->CreateRewardedAd(adUnitId);
    if (!rewardedAd) return;
    rewardedAd->onLoaded = [this] { HandleRewardedAdLoaded(); };
    rewardedAd->onFailedToLoad = [this](const std::string& m) { HandleRewardedAdFailedToLoad(m); };
    rewardedAd->onEarnedReward = [this](double a, const std::string& t) { HandleUserEarnedReward(a, t); };
    rewardedAd->onClosed = [this] { HandleRewardedAdClosed(); };
    rewardedAd->Load();
}

void RewardedAdsControl::ShowRewardBasedAd() {
    if (rewardedAd && rewardedAd->IsLoaded()) rewardedAd->Show();
}

void RewardedAdsControl::HandleRewardedAdLoaded() { Log::Info("HandleRewardedAdLoaded event received"); }

void RewardedAdsControl::HandleRewardedAdFailedToLoad(const std::string&) {
    Log::Info("HandleRewardedAdFailedToLoad event received");
}

void RewardedAdsControl::HandleRewardedAdClosed() {
    Log::Info("HandleRewardedAdClosed event received");
    CreateAndLoadRewardedAd();
}

void RewardedAdsControl::HandleUserEarnedReward(double amount, const std::string& type) {
    char amountText[32];
    std::snprintf(amountText, sizeof amountText, "%g", amount);
    Log::Info(std::string("HandleRewardedAdRewarded event received for ") + amountText + " " + type);
    if (auto* front = GetComponent<AdsControl>()) front->GiveReward(true);
}
