/*
 * Maps between level files on disk and the resource paths the game uses. A command-line name is
 * resolved to a file, the file is loaded, and the path it sits at is compared with its content.
 * Directory lookups report through error codes, so a missing root gives an empty list instead of
 * an exception.
 */
#include "LevelFiles.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

std::vector<fs::path> FindLevelFiles(const fs::path& levelRoot) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(levelRoot, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string ResourcePathOfFile(const fs::path& file) {
    const std::string number = file.stem().string();
    // Only an all-digit name directly inside a world folder counts: "Earth/3.json" qualifies,
    // "Earth/draft.json" does not.
    if (file.extension() != ".json" || number.empty() ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return {};
    }
    const std::string folder = file.parent_path().filename().string();
    bool isWorld = false;
    for (int e = 0; e < ELEMENT_TYPES_COUNT; ++e)
        isWorld = isWorld || folder == ElementName(static_cast<ElementTypes>(e));
    if (!isWorld) return {};
    return "Levels/" + folder + "/" + number;
}

fs::path ResolveLevelArgument(const std::string& argument, const fs::path& levelRoot) {
    std::error_code ec;
    // An existing path wins over a level of the same name under the root.
    if (fs::exists(argument, ec)) return argument;
    std::string resource = argument;
    if (resource.rfind("Levels/", 0) == 0) resource.erase(0, 7);
    fs::path underRoot = levelRoot / (resource + ".json");
    if (fs::is_regular_file(underRoot, ec)) return underRoot;
    // Nothing matched, so the argument is handed back unchanged and the later load reports it.
    return argument;
}

LevelLoadResult LoadLevelForTool(const fs::path& file) {
    LevelLoadResult result = LoadLevelFile(file);
    if (!result) return result;
    // Files elsewhere, such as drafts, have no resource path and skip this comparison.
    if (const std::string resource = ResourcePathOfFile(file); !resource.empty()) {
        if (std::string fault = CheckLevelMatchesResource(*result.level, resource); !fault.empty()) {
            return {std::nullopt, file.string() + ": " + fault};
        }
    }
    return result;
}
