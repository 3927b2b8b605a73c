#include "screens/AppURL.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/platform/Platform.h"

namespace {
struct Links {
    std::string rate;
    std::string moreGames;
};

const Links& Load() {
    static const Links links = [] {
        Links l;
        const std::string path = Platform::AssetDir() + "/settings.json";
        std::ifstream f(path);
        const auto j = nlohmann::json::parse(f, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            Log::Warning("No link settings in " + path);
            return l;
        }
        l.rate = j.value("RATE_ANDROID", "");
        l.moreGames = j.value("MORE_GAMES_ANDROID", "");
        return l;
    }();
    return links;
}
}  // namespace

namespace AppURL {
const std::string& RATE_ANDROID() {
    return Load().rate;
}
const std::string& MORE_GAMES_ANDROID() {
    return Load().moreGames;
}
}  // namespace AppURL
