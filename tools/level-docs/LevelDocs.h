#pragma once
// docs/levels.md: every packaged level with its idea (from docs/ideas/<World>.txt, lines "N: idea"),
// its mechanics and its design figures, world by world, each world with its difficulty curve drawn
// beside the table.
#include <filesystem>
#include <string>

struct DocsOptions {
    std::filesystem::path levelRoot;  // the folder holding Earth/, Water/ ... Fun/
    std::filesystem::path ideas;      // the folder holding <World>.txt
    std::filesystem::path out;        // the Markdown file; the pictures go to levels/ beside it
};

// Writes the page and its pictures. Returns the fault, empty on success; a level that does not load
// is a row saying so, not a fault. Notes (an idea line that does not read) go to `notes`.
std::string WriteLevelDocs(const DocsOptions& options, std::string& notes);
