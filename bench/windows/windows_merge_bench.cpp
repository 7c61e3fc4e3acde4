// SPDX-License-Identifier: GPL-3.0-or-later
// Times one merge job under Wine: windows_merge_bench engine|window|loop TARGET SOURCE...
//   engine  RunMerge alone with a host that shows nothing;
//   window  through the progress window of the program, as "Merge files" runs it;
//   loop    a plain loop of 1 MiB ReadFile and WriteFile calls, the copy a Windows program can
//           reach under the same Wine.
// Prints the seconds taken; exits 1 when the job did not end as a completed merge.
#include "bench_windows.h"
#include "merge_engine.h"
#include "silent_merge_host.h"
#include "wide_text_win32.h"

#include <cstring>
#include <iostream>
#include <string>

using namespace splicora;

namespace
{

bool RunEngine(const std::string& Target, const PathList& Sources, double& Took)
{
    MergeJob job;
    job.TargetFile = Target;
    job.Sources = WholeFileSources(Sources);
    SilentHost host;
    const auto start = bench::Clock::now();
    RunMerge(job, host);
    Took = bench::SecondsSince(start);
    return host.Completed;
}

bool RunWindow(const std::string& Target, const PathList& Sources, double& Took)
{
    bench::WindowsSession session;
    bench::ProgramWindows windows;
    const auto start = bench::Clock::now();
    windows.Merge.StartMerge(WholeFileSources(Sources), Target);
    Took = bench::SecondsSince(start);
    return windows.Boxes.Shown.size() == 1 && windows.Boxes.Shown.front().Kind == BoxKind::Information;
}

// A handle closed on every way out.
class Handle
{
public:
    explicit Handle(HANDLE File) : file(File) {}
    ~Handle()
    {
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE Get() const { return file; }

private:
    HANDLE file;
};

alignas(4096) unsigned char LoopBuffer[0x100000];

bool CopyInMebibytes(const std::string& Target, const PathList& Sources)
{
    const Handle target(CreateFileW(win32::Widen(Target).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (target.Get() == INVALID_HANDLE_VALUE)
        return false;
    for (const std::string& path : Sources) {
        const Handle source(CreateFileW(win32::Widen(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        if (source.Get() == INVALID_HANDLE_VALUE)
            return false;
        for (;;) {
            DWORD read = 0;
            DWORD written = 0;
            if (!ReadFile(source.Get(), LoopBuffer, sizeof LoopBuffer, &read, nullptr))
                return false;
            if (read == 0)
                break;
            if (!WriteFile(target.Get(), LoopBuffer, read, &written, nullptr) || written != read)
                return false;
        }
    }
    return true;
}

bool RunLoop(const std::string& Target, const PathList& Sources, double& Took)
{
    const auto start = bench::Clock::now();
    const bool copied = CopyInMebibytes(Target, Sources);
    Took = bench::SecondsSince(start);
    return copied;
}

} // namespace

int main(int argc, char** argv)
{
    const auto run = argc < 4                              ? nullptr
                     : std::strcmp(argv[1], "engine") == 0 ? RunEngine
                     : std::strcmp(argv[1], "window") == 0 ? RunWindow
                     : std::strcmp(argv[1], "loop") == 0   ? RunLoop
                                                           : nullptr;
    if (!run) {
        std::cerr << "usage: windows_merge_bench engine|window|loop TARGET SOURCE...\n";
        return 2;
    }
    // Plain ASCII paths from the bench script: the narrow arguments serve.
    double took = 0;
    const bool completed = run(argv[2], PathList(argv + 3, argv + argc), took);
    std::printf("%.6f\n", took);
    return completed ? 0 : 1;
}
