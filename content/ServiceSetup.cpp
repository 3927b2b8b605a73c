#include "content/ServiceSetup.h"

#include <nlohmann/json.hpp>

#include "content/AdVideo.h"
#include "engine/Dump.h"
#include "engine/platform/Platform.h"
#include "progress/PlayerDataControl.h"
#include "services/AdService.h"
#include "services/AdsControl.h"
#include "services/AnalyticsEvents.h"
#include "services/AnalyticsService.h"
#include "services/LocalAdService.h"
#include "services/LocalAnalyticsService.h"
#include "services/RewardedAdsControl.h"

using nlohmann::json;

void ConfigureServices(const GameLaunch& launch) {
    AnalyticsServices::Install(std::make_unique<LocalAnalyticsService>());
    if (launch.ads == "local") {
        AdServices::InstallStandIn(nullptr);
        // The services must believe they run on a phone, or no video is ever asked for; the browser
        // build says so in its own name.
#if defined(__EMSCRIPTEN__)
        Platform::SetNameOverride("Web");
#else
        Platform::SetNameOverride("Android");
#endif
        AdServices::Install(std::make_unique<LocalAdService>(
            [](LocalAdService::Finished finished) { AdVideo::Show(std::move(finished)); }));
    } else {
        // No rewarded video here: the hint is earned by the same countdown the browser build plays.
        AdServices::InstallStandIn(
            [](std::function<void(bool)> finished) { AdVideo::Show(std::move(finished)); });
    }
}

namespace {
// Yields null when there is no AdsControl. When the control exists without a loader, the section
// keeps its full set of keys, with an empty unit id, the state NONE and zero counts.
json Ads() {
    AdsControl* ads = AdsControl::Instance();
    if (!ads) return nullptr;
    const RewardedAdsControl* loader = ads->Loader();
    return {{"platform", Platform::Name()},
            {"service", AdServices::Current() != nullptr},
            {"adUnitId", loader ? loader->adUnitId : std::string()},
            {"state", RewardedAdsControl::StateName(loader ? loader->CurrentState()
                                                           : RewardedAdsControl::State::NONE)},
            {"loads", loader ? loader->LoadsStarted() : 0},
            {"shown", loader ? loader->VideosShown() : 0},
            {"rewards", ads->RewardsGiven()},
            {"refusals", ads->RefusalsGiven()},
            {"endedWithoutReward", ads->EndedWithoutReward()},
            {"standIn", ads->StandInsShown()}};
}

json Analytics() {
    if (!PlayerDataControl::Exists()) return nullptr;
    // Starts as an empty array, so lastEvents is a list even when AnalyticsEvents does not exist.
    json events = json::array();
    if (AnalyticsEvents::Exists())
        for (const std::string& name : AnalyticsEvents::Instance()->LastSent())
            events.push_back(name);
    return {{"IsInitialize", PlayerDataControl::Instance()->IsInitialize},
            {"service", AnalyticsServices::Current() != nullptr},
            {"lastEvents", std::move(events)}};
}
}  // namespace

void RegisterServiceDumpSections() {
    // The functions themselves are registered, not their results, so the values are read when a
    // section is called for.
    Dump::Register("ads", Ads);
    Dump::Register("analytics", Analytics);
}
