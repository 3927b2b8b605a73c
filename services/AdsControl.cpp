#include "services/AdsControl.h"

#include "core/Singleton.h"
#include "engine/platform/Platform.h"
#include "screens/PanelPopup.h"
#include "services/AnalyticsEvents.h"
#include "services/RewardedAdsControl.h"

bool IsPhonePlatform() {
    const std::string name = Platform::Name();
    return name == "Android" || name == "iOS";
}

void AdsControl::Awake() {
    if (!ClaimInstance(instance, this)) return;
    rewardedAdsControl = Ref<RewardedAdsControl>(GetComponent<RewardedAdsControl>());
    DontDestroyOnLoad(&gameObject());
}

void AdsControl::ShowRewardedVideo(RewardType type) {
    rewardType = type;
    if (!IsPhonePlatform()) {
        GiveReward(false);
        return;
    }
    AnalyticsEvents::Instance()->RewardedAdsShow(type);
    if (rewardedAdsControl) rewardedAdsControl->ShowRewardBasedAd();
}

void AdsControl::GiveReward(bool isGiveReward) {
    if (rewardType != RewardType::HINT) return;
    if (PanelPopup* popup = PanelPopup::Instance()) popup->RewardedAdsResult(isGiveReward);
}
