#pragma once
// The subcommands of marble-levels. Each takes the arguments after its name and returns the exit
// status; results go to stdout, faults to stderr as one line.
#include <filesystem>
#include <string>
#include <vector>

struct ToolOptions {
    std::filesystem::path levelRoot;  // the folder holding Earth/, Water/ ... Fun/
};

// Exit statuses shared by the subcommands.
inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_FAILED = 1;     // a check failed, or no solution
inline constexpr int EXIT_BAD_INPUT = 2;  // unusable arguments, level file or placement
inline constexpr int EXIT_NOT_AVAILABLE = 3;

int RunCheck(const ToolOptions& options, const std::vector<std::string>& args);
int RunSimulate(const ToolOptions& options, const std::vector<std::string>& args);
int RunSolve(const ToolOptions& options, const std::vector<std::string>& args);
int RunStats(const ToolOptions& options, const std::vector<std::string>& args);
int RunBadge(const ToolOptions& options, const std::vector<std::string>& args);
int RunCode(const ToolOptions& options, const std::vector<std::string>& args);
int RunDecode(const ToolOptions& options, const std::vector<std::string>& args);
int RunDaily(const ToolOptions& options, const std::vector<std::string>& args);
int RunRandom(const ToolOptions& options, const std::vector<std::string>& args);
