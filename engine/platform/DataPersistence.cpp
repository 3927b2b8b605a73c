#include "engine/platform/DataPersistence.h"

#include <cstdlib>
#include <utility>

#if defined(__EMSCRIPTEN__)
extern "C" char* marble_web_read_failure();  // web/library.js; malloc'd text, or null
#endif

namespace DataPersistence {
namespace {
std::optional<std::optional<std::string>> readOverride;
WriteBackListener listener;
}  // namespace

std::optional<std::string> ReadFailure() {
    if (readOverride) return *readOverride;
#if defined(__EMSCRIPTEN__)
    if (char* text = marble_web_read_failure()) {
        std::string reason = text;
        std::free(text);  // NOLINT(cppcoreguidelines-no-malloc): allocated by the JavaScript side
        return reason;
    }
#endif
    return std::nullopt;
}

void SetReadFailureOverride(std::optional<std::optional<std::string>> failure) {
    readOverride = std::move(failure);
}

void SetWriteBackListener(WriteBackListener l) {
    listener = std::move(l);
}

void ReportWriteBack(bool stored, const std::string& reason) {
    if (listener) listener(stored, reason);
}
}  // namespace DataPersistence
