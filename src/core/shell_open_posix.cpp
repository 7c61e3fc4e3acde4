// SPDX-License-Identifier: GPL-3.0-or-later
// Hands a link to the desktop through xdg-open: no shell, no waiting, no zombie.
#include "platform.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <thread>

extern char** environ;

namespace splicora
{

namespace
{

// Spawn settings of the launcher: every signal at its default and none blocked, whatever this
// process ignores or blocks, in a session of its own.
class LauncherAttributes
{
public:
    LauncherAttributes() : valid(posix_spawnattr_init(&attributes) == 0)
    {
        if (!valid)
            return;
        sigset_t noSignals;
        sigemptyset(&noSignals);
        sigset_t allSignals;
        sigfillset(&allSignals);
        posix_spawnattr_setsigmask(&attributes, &noSignals);
        posix_spawnattr_setsigdefault(&attributes, &allSignals);
        posix_spawnattr_setflags(&attributes,
                                 POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
    }
    ~LauncherAttributes()
    {
        if (valid)
            posix_spawnattr_destroy(&attributes);
    }
    LauncherAttributes(const LauncherAttributes&) = delete;
    LauncherAttributes& operator=(const LauncherAttributes&) = delete;

    const posix_spawnattr_t* Get() const { return valid ? &attributes : nullptr; }

private:
    posix_spawnattr_t attributes;
    bool valid;
};

void Reap(pid_t Child)
{
    int status = 0;
    while (waitpid(Child, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

bool ShellOpen(const std::string& Target)
{
    // posix_spawnp starts the program straight from this process (no fork of a threaded process,
    // no shell), and reports a launcher that cannot be found or run.
    std::string program = "xdg-open";
    std::string argument = Target;
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    const LauncherAttributes attributes;
    pid_t launcher = 0;
    if (posix_spawnp(&launcher, arguments[0], nullptr, attributes.Get(), arguments, environ) != 0)
        return false;
    // Waited for on a thread of its own, so its exit leaves no zombie and nobody here waits.
    try {
        std::thread(Reap, launcher).detach();
    } catch (const std::system_error&) {
        Reap(launcher); // no thread to be had: better a wait than a zombie
    }
    return true;
}

} // namespace splicora
