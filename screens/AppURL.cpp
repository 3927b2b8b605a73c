/*
 * Hands out two store links from the service settings, fetching both on the first call of either
 * function.
 */
#include "screens/AppURL.h"

#include "services/ServiceSettings.h"

namespace {
struct Links {
    std::string rate;
    std::string moreGames;
};

const Links& Load() {
    // Static, so the returned references stay valid between calls.
    static const Links links{ServiceSettings::All().value("RATE_ANDROID", ""),
                             ServiceSettings::All().value("MORE_GAMES_ANDROID", "")};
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
