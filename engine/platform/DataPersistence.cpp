/*
 * Keeps one override and one listener as process-wide state and passes the page's storage reports
 * through them. Reads are asked for: ReadFailure consults the override first and the page second.
 * Write-backs are pushed: the page calls marble_web_written_back, which collects the reason for a
 * failure and hands the outcome to ReportWriteBack for the listener.
 */
#include "engine/platform/DataPersistence.h"

#include <cstdlib>
#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// web/library.js; malloc'd texts, or null.
extern "C" char* marble_web_read_failure();
extern "C" char* marble_web_write_back_reason();
#endif

namespace DataPersistence {
namespace {
// The outer optional says whether an override is set, the inner one is its answer: an override
// holding nullopt reports a good read.
std::optional<std::optional<std::string>> readOverride;
WriteBackListener listener;

#if defined(__EMSCRIPTEN__)
std::optional<std::string> Take(char* text) {
    if (!text) return std::nullopt;
    std::string taken = text;
    std::free(text);  // NOLINT(cppcoreguidelines-no-malloc): allocated by the JavaScript side
    return taken;
}
#endif
}  // namespace

std::optional<std::string> ReadFailure() {
    if (readOverride) return *readOverride;
#if defined(__EMSCRIPTEN__)
    return Take(marble_web_read_failure());
#else
    return std::nullopt;
#endif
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

#if defined(__EMSCRIPTEN__)
// Called by web/pre.js when a write-back of the data directory to IndexedDB has finished.
extern "C" EMSCRIPTEN_KEEPALIVE void marble_web_written_back(int stored) {
    const std::optional<std::string> reason =
        stored ? std::nullopt : DataPersistence::Take(marble_web_write_back_reason());
    // The fallback text is passed on success too, so a listener must look at `stored` before the
    // reason.
    DataPersistence::ReportWriteBack(stored != 0, reason.value_or("IndexedDB write failed"));
}
#endif
