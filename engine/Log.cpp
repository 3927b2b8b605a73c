/*
 * Sends log lines to the newest LogCapture, if there is one, and to SDL's log unless that capture
 * is quiet. One mutex guards both the pointer to the active capture and the writing of a line.
 * Captures form a chain through their previous pointers.
 */
#include "engine/Log.h"

#include <SDL.h>

#include <mutex>

namespace {
LogCapture* activeCapture = nullptr;
std::mutex logMutex;
}  // namespace

void WriteLogLine(LogLevel level, std::string_view text) {
    std::lock_guard lock(logMutex);
    bool quiet = false;
    if (activeCapture) {
        activeCapture->lines.push_back({level, std::string(text)});
        quiet = activeCapture->quiet;
    }
    if (quiet) return;
    // SDL's %s needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string line(text);
    switch (level) {
        case LogLevel::Info:
            SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
            break;
        case LogLevel::Warning:
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
            break;
        case LogLevel::Error:
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
            break;
    }
}

namespace Log {
void Info(std::string_view text) {
    WriteLogLine(LogLevel::Info, text);
}
void Warning(std::string_view text) {
    WriteLogLine(LogLevel::Warning, text);
}
void Error(std::string_view text) {
    WriteLogLine(LogLevel::Error, text);
}
}  // namespace Log

LogCapture::LogCapture(bool quietLines) : quiet(quietLines) {
    std::lock_guard lock(logMutex);
    previous = activeCapture;
    activeCapture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(logMutex);
    // Hands recording back to the capture that was active before, so nested captures must end in
    // the reverse order of their creation.
    activeCapture = previous;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& l : lines)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& l : lines)
        n += l.level == level ? 1 : 0;
    return n;
}
