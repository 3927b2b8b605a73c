/*
 * Runs the analytics start-up as a sequence: it starts the dependency check, waits for a result
 * and opens the gate that AnalyticsEvents tests before sending. Without an installed service it
 * ends at once and the gate stays as it was.
 */
#include "services/AnalyticsControl.h"

#include "engine/Log.h"
#include "engine/Singleton.h"
#include "progress/PlayerDataControl.h"
#include "services/AnalyticsService.h"

void AnalyticsControl::Awake() {
    if (!ClaimInstance(instance, this)) return;
    DontDestroyOnLoad(&gameObject());
}

void AnalyticsControl::Start() {
    // A duplicate that lost the claim in Awake must not start a second check.
    if (instance.Get() != this || PlayerDataControl::Instance()->IsInitialize) return;
    StartSequence(Initialize());
}

Sequence AnalyticsControl::Initialize() {
    AnalyticsService* service = AnalyticsServices::Current();
    if (!service) co_return;
    checking = true;
    service->SetCollectionEnabled(true);
    service->StartDependencyCheck();
    co_await WaitUntil([service] {
        // The identity test comes first: after a swap the old service may be destroyed, and
        // CheckStatus must not be called on it.
        return AnalyticsServices::Current() != service ||
               service->CheckStatus() != AnalyticsService::Status::PENDING;
    });
    // Cleared before the outcome is examined, so IsChecking turns false on every path after the
    // wait.
    checking = false;
    // A service swapped out meanwhile answers for nobody.
    if (AnalyticsServices::Current() != service) co_return;
    if (service->CheckStatus() != AnalyticsService::Status::AVAILABLE) {
        Log::Info("Analytics is not available; no events this run");
        co_return;
    }
    PlayerDataControl::Instance()->IsInitialize = true;
    Log::Info("Analytics initialized");
}
