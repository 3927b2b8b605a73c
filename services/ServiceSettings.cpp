#include "services/ServiceSettings.h"

#include <cstdint>
#include <vector>

#include "engine/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"

namespace ServiceSettings {
const nlohmann::json& All() {
    // Read without iostreams: opening the first file stream sets up the C++ locales, a fifth of a
    // millisecond of start-up.
    static const nlohmann::json settings = [] {
        const std::string path = Platform::AssetDir() + "/settings.json";
        std::vector<uint8_t> bytes;
        std::string why;
        auto j = FileSystem::ReadFile(path, &bytes, &why) ? nlohmann::json::parse(bytes, nullptr, false)
                                                          : nlohmann::json();
        if (!j.is_object()) {
            Log::Warning("No service settings in " + path);
            return nlohmann::json::object();
        }
        return j;
    }();
    return settings;
}

const std::string& RewardedAdUnitId() {
    static const std::string id = All().value("REWARDED_AD_UNIT_ID", std::string());
    return id;
}
}  // namespace ServiceSettings
