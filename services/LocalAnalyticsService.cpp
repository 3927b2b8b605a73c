/*
 * Writes analytics events as timestamped lines to a log file in the data directory.
 * StartDependencyCheck must run first: it sets the path and tests whether the file can be opened,
 * on a thread where MARBLE_ANALYTICS_THREAD is defined and inline otherwise.
 */
#include "services/LocalAnalyticsService.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

#include "engine/Log.h"
#include "engine/platform/Platform.h"

LocalAnalyticsService::~LocalAnalyticsService() {
#if defined(MARBLE_ANALYTICS_THREAD)
    // The probe writes to this object's status, so it must finish before the members are
    // destroyed.
    if (check.joinable()) check.join();
#endif
}

void LocalAnalyticsService::StartDependencyCheck() {
    auto probe = [this](const std::string& path) {
        // Append mode creates a missing file and leaves earlier lines intact.
        std::ofstream file(path, std::ios::app);
        status = file.good() ? Status::AVAILABLE : Status::UNAVAILABLE;
    };
#if defined(MARBLE_ANALYTICS_THREAD)
    // Assigning to a std::thread that is still joinable would terminate the program.
    if (check.joinable()) check.join();
    logPath = Platform::DataDir() + "/" + LOG_FILE_NAME;
    // Must precede the thread start, or it could overwrite the probe's result.
    status = Status::PENDING;
    check = std::thread(probe, logPath);
#else
    logPath = Platform::DataDir() + "/" + LOG_FILE_NAME;
    probe(logPath);
#endif
}

void LocalAnalyticsService::LogEvent(const std::string& name) {
    // The path is empty until the check has been started, so earlier events are dropped.
    if (!collectionEnabled || logPath.empty()) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string line =
        IsoTime(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) + ' ' + name;
#if defined(__EMSCRIPTEN__)
    std::printf("analytics: %s\n", line.c_str());
#endif
    std::ofstream out(logPath, std::ios::app);
    out << line << '\n';
    // Analytics never reports back to the game; a lost line is only worth a warning.
    if (!out) Log::Warning("Analytics log not written: " + logPath);
}

std::string LocalAnalyticsService::IsoTime(long long ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // Writes over the terminator left by strftime and pads the milliseconds to three digits: 1500
    // ms becomes "1970-01-01T00:00:01.500Z", and a remainder of 7 would give ".007Z".
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(ms % 1000));
    return text;
}
