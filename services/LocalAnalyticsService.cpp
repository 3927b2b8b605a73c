#include "services/LocalAnalyticsService.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

#include "engine/Log.h"
#include "engine/platform/Platform.h"

LocalAnalyticsService::~LocalAnalyticsService() {
    if (check.joinable()) check.join();
}

void LocalAnalyticsService::StartDependencyCheck() {
    if (check.joinable()) check.join();
    logPath = Platform::DataDir() + "/" + LOG_FILE_NAME;
    status = Status::PENDING;
    check = std::thread([this, path = logPath] {
        std::ofstream probe(path, std::ios::app);
        status = probe.good() ? Status::AVAILABLE : Status::UNAVAILABLE;
    });
}

void LocalAnalyticsService::LogEvent(const std::string& name) {
    if (!collectionEnabled || logPath.empty()) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::ofstream out(logPath, std::ios::app);
    out << IsoTime(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) << ' ' << name << '\n';
    // Analytics never reports back to the game; a lost line is only worth a warning.
    if (!out) Log::Warning("Analytics log not written: " + logPath);
}

std::string LocalAnalyticsService::IsoTime(long long ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(ms % 1000));
    return text;
}
