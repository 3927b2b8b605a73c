#pragma once
// A built tool run as a subprocess, for the tool tests: its exit status and what it printed.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string Quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Runs `program` with `args`; its output passes through the files "stdout" and "stderr" in `dir`.
inline ToolRun RunTool(const std::filesystem::path& program, const std::vector<std::string>& args,
                       const std::filesystem::path& dir) {
    std::string command = Quoted(program.string());
    for (const std::string& a : args)
        command += " " + Quoted(a);
    command += " >" + Quoted((dir / "stdout").string()) + " 2>" + Quoted((dir / "stderr").string());
    ToolRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadAll(dir / "stdout");
    run.err = ReadAll(dir / "stderr");
    return run;
}
