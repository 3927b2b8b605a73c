/*
 * Owns the single analytics service; Install destroys the previous one, so a pointer from
 * Current() must not be used after a replacement.
 */
#include "services/AnalyticsService.h"

namespace {
std::unique_ptr<AnalyticsService>& Slot() {
    static std::unique_ptr<AnalyticsService> service;
    return service;
}
}  // namespace

namespace AnalyticsServices {
AnalyticsService* Current() {
    return Slot().get();
}
void Install(std::unique_ptr<AnalyticsService> service) {
    Slot() = std::move(service);
}
}  // namespace AnalyticsServices
