#include "services/ServiceSettings.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Platform.h"

namespace ServiceSettings {
const std::string& RewardedAdUnitId() {
    static const std::string id = [] {
        std::ifstream f(Platform::AssetDir() + "/settings.json");
        const auto j = nlohmann::json::parse(f, nullptr, false);
        return j.is_object() ? j.value("REWARDED_AD_UNIT_ID", std::string()) : std::string();
    }();
    return id;
}
}  // namespace ServiceSettings
