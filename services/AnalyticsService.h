#pragma once
// What the game needs of an analytics service: switch collection on, an asynchronous readiness check
// (polled from the main thread), and logging an event by name.
#include <memory>
#include <string>

class AnalyticsService {
public:
    enum class Status { PENDING, AVAILABLE, UNAVAILABLE };
    virtual ~AnalyticsService() = default;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void StartDependencyCheck() = 0;  // runs in the background
    virtual Status CheckStatus() = 0;         // cheap; polled once per frame
    virtual void LogEvent(const std::string& name) = 0;
};

namespace AnalyticsServices {
AnalyticsService* Current();
void Install(std::unique_ptr<AnalyticsService> service);
}  // namespace AnalyticsServices
