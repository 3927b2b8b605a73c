// Starts a program with the clock already running: takes the monotonic time, hands it to the child
// in MARBLE_EXEC_START_NS and only then spawns it, so the child's "profile:" times count from before
// its exec (the loading of its shared libraries and their constructors included), not from its own
// static initialisers. Both the game and the baseline read the variable.
//   exec-clock PROGRAM [ARG...]   runs PROGRAM with the same stdio; exits with its status
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: exec-clock PROGRAM [ARG...]\n");
        return 2;
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("MARBLE_EXEC_START_NS=", 0) != 0) env.emplace_back(*e);
    env.emplace_back();  // the start, filled in last
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    env.back() = "MARBLE_EXEC_START_NS=" +
                 std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    envp[env.size() - 1] = env.back().data();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[1], nullptr, nullptr, argv + 1, envp.data()) != 0) {
        std::perror(argv[1]);
        return 127;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return 127;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
