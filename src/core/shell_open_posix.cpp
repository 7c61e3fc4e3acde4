// Hands a link to the desktop through xdg-open: no shell, no waiting, no zombie.
#include "platform.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace splicora
{

namespace
{

constexpr std::uint32_t Accepted = 42;
constexpr std::uint32_t NotStarted = 2;

} // namespace

std::uint32_t ShellOpen(const std::string& Target)
{
    // Everything the child needs is made before fork: it only spawns and exits.
    std::string program = "xdg-open";
    std::string argument = Target;
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0)
        return NotStarted;
    sigset_t noSignals;
    sigemptyset(&noSignals);
    sigset_t defaultSignals;
    sigfillset(&defaultSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setsigdefault(&attributes, &defaultSignals);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

    // The launcher is spawned by a short-lived child, so it is reparented to init, which reaps it.
    const pid_t child = fork();
    if (child == 0) {
        pid_t launcher = 0;
        const int result = posix_spawnp(&launcher, arguments[0], nullptr, &attributes, arguments, environ);
        _exit(result == 0 ? 0 : 1);
    }
    posix_spawnattr_destroy(&attributes);
    if (child < 0)
        return NotStarted;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return NotStarted;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Accepted : NotStarted;
}

} // namespace splicora
