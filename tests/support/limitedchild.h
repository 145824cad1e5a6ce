// runLimited: runs a check in a child process whose address space and time are limited, so
// that a test shows an input refused within bounds, and a check that runs away ends only
// the child.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#ifndef _WIN32
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

// Whether the address space can be limited here: not on Windows, and not under
// AddressSanitizer, which reserves more address space than any limit would leave.
constexpr bool addressSpaceLimited =
#if defined(_WIN32) || defined(__SANITIZE_ADDRESS__)
    false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    false;
#else
    true;
#endif
#else
    true;
#endif

// The time a check is given: two seconds, ten times that under the sanitizers, which slow
// every step down and share the machine with the other tests. A bound against a check that
// runs away (a quadratic read), not a measure of speed: bench/ measures that.
constexpr unsigned checkSeconds = addressSpaceLimited ? 2 : 20;

#ifndef _WIN32
// The process's address space in bytes, as the kernel counts it for RLIMIT_AS.
inline uint64_t addressSpace()
{
    std::ifstream statm("/proc/self/statm");
    uint64_t pages = 0;
    statm >> pages;
    return pages * uint64_t(sysconf(_SC_PAGESIZE));
}

// Runs check in a child process allowed headroom bytes of address space beyond what it
// holds at the start (where addressSpaceLimited) and seconds of time (wall clock). "" when check
// returned true; otherwise what went wrong: "the check failed", "took longer than N s",
// "ended by signal N".
inline std::string runLimited(const std::function<bool()>& check, uint64_t headroom, unsigned seconds = checkSeconds)
{
    const pid_t child = fork();
    if (child < 0)
        return "cannot start a child process";
    if (child == 0) {
        if (addressSpaceLimited) {
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = rlim_t(addressSpace() + headroom);
            setrlimit(RLIMIT_AS, &limit);
        }
        alarm(seconds);
        std::_Exit(check() ? 0 : 1);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 0 ? "" : "the check failed";
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        return "took longer than " + std::to_string(seconds) + " s";
    return "ended by signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
#endif
