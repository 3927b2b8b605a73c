#pragma once
// Plain file access for the game's private data directory. Paths are UTF-8 texts. Nothing here throws:
// every operation that can fail returns false and, when `error` is given, a text naming the path and
// the reason.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace FileSystem {

// Files larger than this are refused by ReadFile; the game's own files are a few kilobytes.
inline constexpr size_t MAX_READ_BYTES = 16u << 20;

bool ReadFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);

// Reads at most `maxBytes` from the start of the file, however long it is. MISSING when nothing is at
// `path`; FAILED, with the reason, when something is there but cannot be opened or read.
enum class ReadStatus { OK, MISSING, FAILED };
ReadStatus ReadPrefix(const std::string& path, size_t maxBytes, std::vector<uint8_t>* bytes,
                      std::string* error);

bool Exists(const std::string& path);
// Names of the entries of `directory` (no paths); empty when it cannot be listed.
std::vector<std::string> ListDirectory(const std::string& directory);
// Removing a path that does not exist succeeds.
bool Remove(const std::string& path, std::string* error);
// Replaces `to` if it exists.
bool Rename(const std::string& from, const std::string& to, std::string* error);

// Where WriteFileAtomic keeps the previous version of `path`.
std::string BackupPath(const std::string& path);

// Replaces the file at `path` by `bytes` so that at every instant, crash or power loss included, the
// name holds either the complete old file or the complete new one: the bytes go to a temporary file of
// a name no other writer uses (IsTemporaryOf) in the same directory, are flushed to the device, and the
// temporary file is renamed over `path`, after which the directory is synced. Before the rename the old
// file, if any, is kept as `<path>.bak` (a hard link where the file system has them, a copy otherwise).
// On failure the old file is untouched. A save interrupted by a crash leaves its temporary file behind
// for the owner of the directory to remove. A file that did not exist yet is not waited for on the
// device: there is no earlier version to lose, and a power cut before it lands leaves a missing or
// damaged file, which readers already treat as never written.
bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes, std::string* error);
// Whether the directory entry `name` is a temporary file WriteFileAtomic made for the file `fileName`
// (or for its backup), by this build or an earlier one.
bool IsTemporaryOf(const std::string& name, const std::string& fileName);

// Test seam for faults a test cannot otherwise cause everywhere (a file the reader may not open, when
// tests run as root; a failing disk). While set, ReadFile, ReadPrefix and WriteFileAtomic first ask it
// about the path; an errno value other than 0 makes the call fail with that error, touching nothing.
enum class Operation { READ, WRITE };
using FaultHook = std::function<int(Operation operation, const std::string& path)>;
void SetFaultHook(FaultHook hook);  // an empty hook removes it

// Told of every file WriteFileAtomic has put in place (the browser build persists the data then).
void SetWriteListener(std::function<void(const std::string& path)> listener);

}  // namespace FileSystem
