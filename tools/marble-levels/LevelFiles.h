#pragma once
// Finding and reading level files for the tool: the same loading and validation as the game, plus
// the resource path a file answers when it sits in the packaged layout (<root>/Earth/3.json).
#include <filesystem>
#include <string>
#include <vector>

#include "rules/LevelData.h"

// Every *.json under the level root, sorted.
std::vector<std::filesystem::path> FindLevelFiles(const std::filesystem::path& levelRoot);

// "Levels/Earth/3" for a file .../Earth/3.json, empty when the file is not in that layout.
std::string ResourcePathOfFile(const std::filesystem::path& file);

// A name given on the command line: a file path, or a resource path such as "Earth/3" or
// "Levels/Earth/3" under the level root.
std::filesystem::path ResolveLevelArgument(const std::string& argument,
                                           const std::filesystem::path& levelRoot);

// Loads and validates a file; a file in the packaged layout must also agree with its path.
LevelLoadResult LoadLevelForTool(const std::filesystem::path& file);
