#pragma once
// The engine's plain text log: SDL's log with three priorities. Tests install a LogCapture to read
// what was written.
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
}  // namespace Log

// While alive, every log line is also recorded here (and still written to SDL's log unless quiet).
// Captures nest: the newest one records.
class LogCapture {
public:
    explicit LogCapture(bool quietLines = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines; }
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { lines.clear(); }

private:
    friend void WriteLogLine(LogLevel, std::string_view);
    std::vector<LogLine> lines;
    bool quiet;
    LogCapture* previous;
};
