#pragma once
// Ad unit ids of this build. The game's own unit is a setting (assets/settings.json,
// "REWARDED_AD_UNIT_ID"); the test unit is the one the stand-in ad service answers for.
#include <string>

namespace ServiceSettings {
const std::string& RewardedAdUnitId();
inline constexpr const char* REWARDED_TEST_AD_UNIT_ID = "test-rewarded";
}  // namespace ServiceSettings
