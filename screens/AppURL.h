#pragma once
// The store links of this build, as settings: read once from assets/settings.json ("RATE_ANDROID",
// "MORE_GAMES_ANDROID"); no address is written into the code that opens them.
#include <string>

namespace AppURL {
const std::string& RATE_ANDROID();
const std::string& MORE_GAMES_ANDROID();
}  // namespace AppURL
