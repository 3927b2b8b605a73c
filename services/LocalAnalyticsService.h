#pragma once
// The analytics backend of this build: each event is appended at once to <data dir>/analytics.log as one
// "<ISO time> <event name>" line (UTC, millisecond precision), so a player or tester can read what would
// be sent. Its dependency check, run on a thread of its own, is that the log can be opened for appending;
// the data directory is taken when the check starts. Events are written only while collection is on.
// Without threads (the browser) the check runs at once, and each line also goes to the console.
#include <atomic>
#include <string>
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define MARBLE_ANALYTICS_THREAD 1
#include <thread>
#endif

#include "services/AnalyticsService.h"

class LocalAnalyticsService : public AnalyticsService {
public:
    static constexpr const char* LOG_FILE_NAME = "analytics.log";

    LocalAnalyticsService() = default;
    ~LocalAnalyticsService() override;
    LocalAnalyticsService(const LocalAnalyticsService&) = delete;
    LocalAnalyticsService& operator=(const LocalAnalyticsService&) = delete;

    void SetCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
    void StartDependencyCheck() override;
    Status CheckStatus() override { return status.load(); }
    void LogEvent(const std::string& name) override;

    const std::string& LogPath() const { return logPath; }
    // "2024-05-01T09:30:00.250Z" for a time point in milliseconds since the epoch.
    static std::string IsoTime(long long millisecondsSinceEpoch);

private:
    std::string logPath;
#if defined(MARBLE_ANALYTICS_THREAD)
    std::thread check;
#endif
    std::atomic<Status> status{Status::PENDING};
    bool collectionEnabled = false;
};
