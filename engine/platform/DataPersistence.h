#pragma once
// What became of the store behind the data directory where the directory is only a working copy of it
// (the browser: IndexedDB, read in before main starts and written back after every save). The backend
// reports whether the store could be read in at all and how each write-back went; on the desktop the
// directory is the store itself and nothing is ever reported here.
#include <functional>
#include <optional>
#include <string>

namespace DataPersistence {
// Why the store could not be read in at start-up (or does not exist); none when it was read.
std::optional<std::string> ReadFailure();
// Overrides what the platform says about the read (tests); none restores the platform's answer.
void SetReadFailureOverride(std::optional<std::optional<std::string>> failure);

// Told of every write-back: whether it reached the store, and why not.
using WriteBackListener = std::function<void(bool stored, const std::string& reason)>;
void SetWriteBackListener(WriteBackListener listener);  // an empty listener removes it
// Called by the backend when a write-back has finished.
void ReportWriteBack(bool stored, const std::string& reason);
}  // namespace DataPersistence
