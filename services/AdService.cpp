#include "services/AdService.h"

namespace {
std::unique_ptr<AdService>& Slot() {
    static std::unique_ptr<AdService> service;
    return service;
}
}  // namespace

namespace AdServices {
AdService* Current() { return Slot().get(); }
void Install(std::unique_ptr<AdService> service) { Slot() = std::move(service); }
}  // namespace AdServices
