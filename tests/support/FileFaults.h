#pragma once
// Fault injection into FileSystem for the life of the object: `errorFor(operation, path)` returns the
// errno value a call on that path fails with, or 0 to let it through.
#include <string>
#include <utility>

#include "engine/platform/FileSystem.h"

class FileFaults {
public:
    explicit FileFaults(FileSystem::FaultHook errorFor) { FileSystem::SetFaultHook(std::move(errorFor)); }
    ~FileFaults() { FileSystem::SetFaultHook({}); }
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;

    // Every call of `operation` on exactly `path` fails with `error`.
    static FileSystem::FaultHook On(FileSystem::Operation operation, std::string path, int error) {
        return [operation, path = std::move(path), error](FileSystem::Operation op, const std::string& p) {
            return op == operation && p == path ? error : 0;
        };
    }
};
