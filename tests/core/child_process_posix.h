// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a piece of a test in a child process, so a call that blocks for ever or a signal that
// ends the process fails that test instead of stopping the whole run; and runs other programs
// for their output.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace splicora::test
{

// The text Action returned in the child; "<still running after N s>" when it had not finished in
// time (it is then killed), "<killed by signal N>" when a signal ended it.
inline std::string RunInChild(const std::function<std::string()>& Action, int Seconds = 5)
{
    int channel[2];
    if (pipe(channel) != 0)
        return "<no pipe>";
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::string text;
        try {
            text = Action();
        } catch (const std::exception& error) {
            text = std::string("<exception: ") + error.what() + ">";
        }
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t put = write(channel[1], text.data() + done, text.size() - done);
            if (put <= 0)
                break;
            done += static_cast<std::size_t>(put);
        }
        // No destructors of the parent's objects run here: its temporary folders stay.
        _exit(0);
    }
    close(channel[1]);
    if (child < 0) {
        close(channel[0]);
        return "<no child>";
    }

    std::string result;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(Seconds);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            close(channel[0]);
            return "<still running after " + std::to_string(Seconds) + " s>";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFSIGNALED(status))
        result = "<killed by signal " + std::to_string(WTERMSIG(status)) + ">";
    else {
        char buffer[4096];
        for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
            result.append(buffer, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    return result;
}

// The standard output of a shell command; empty when it could not run.
inline std::string CommandOutput(const std::string& Command)
{
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(Command.c_str(), "r"), pclose);
    if (!pipe)
        return output;
    char buffer[4096];
    while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe.get()))
        output.append(buffer, count);
    return output;
}

// Text as one word of a POSIX shell command.
inline std::string ShellWord(const std::string& Text)
{
    std::string word = "'";
    for (const char c : Text)
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

inline bool HasCommand(const std::string& Name)
{
    return std::system(("command -v " + ShellWord(Name) + " >/dev/null 2>&1").c_str()) == 0;
}

} // namespace splicora::test
