// Measurements that need a process of their own: a program run to its end, this benchmark
// program started again with its arguments and the figures it prints read back, and the peak
// memory a child reports.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// The process's peak resident memory in KiB. Not getrusage's: that one starts from the
// parent's peak in a spawned child.
inline long peakKilobytes()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    long kilobytes = 0;
    char line[256];
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1)
            break;
    std::fclose(status);
    return kilobytes;
}

// Runs the program at path with arguments; true when it started and exited with status 0.
// output receives what it printed on its standard output.
inline bool runProgram(std::string path, std::vector<std::string> arguments, std::string& output)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv{path.data()};
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    output.clear();
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, std::size_t(n));
    close(out[0]);
    int status = 0;
    return spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs this program with arguments; the numbers it printed on its standard output, none when
// it could not start or did not exit with status 0.
inline std::vector<double> runSelf(std::vector<std::string> arguments)
{
    std::string text;
    if (!runProgram("/proc/self/exe", std::move(arguments), text))
        return {};
    std::vector<double> numbers;
    const char* at = text.c_str();
    for (char* end = nullptr;; at = end) {
        const double value = std::strtod(at, &end);
        if (end == at)
            break;
        numbers.push_back(value);
    }
    return numbers;
}
