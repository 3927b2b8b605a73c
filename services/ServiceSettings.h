#pragma once
// The build's settings for outside services (assets/settings.json): the game's own rewarded ad unit
// ("REWARDED_AD_UNIT_ID") and the store links. The test unit is the one the stand-in ad service
// answers for.
#include <string>

#include <nlohmann/json.hpp>

namespace ServiceSettings {
// The whole file, read once; an empty object when it is missing or does not parse.
const nlohmann::json& All();
const std::string& RewardedAdUnitId();
inline constexpr const char* REWARDED_TEST_AD_UNIT_ID = "test-rewarded";
}  // namespace ServiceSettings
