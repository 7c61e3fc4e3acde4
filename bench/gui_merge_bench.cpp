// SPDX-License-Identifier: GPL-3.0-or-later
// Times one merge job: gui_merge_bench window|engine TARGET SOURCE...
//   window  through StartMerge and the progress window (offscreen), as "Merge files" runs it;
//   engine  RunMerge alone with a host that shows nothing.
// Prints the seconds taken; exits 1 when the job did not end with the completion summary.
#include "merge_engine.h"
#include "merge_window.h"
#include "platform.h"
#include "quiet_ports.h"
#include "silent_merge_host.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>

using namespace splicora;

namespace
{

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point Start)
{
    return std::chrono::duration<double>(Clock::now() - Start).count();
}

bool RunEngine(const std::string& Target, const PathList& Sources, double& Took)
{
    MergeJob job;
    job.TargetFile = Target;
    job.Sources = WholeFileSources(Sources);
    SilentHost host;
    const auto start = Clock::now();
    RunMerge(job, host);
    Took = Seconds(start);
    return host.Completed;
}

bool RunWindow(const std::string& Target, const PathList& Sources, double& Took)
{
    // The summary box answers itself; every other box would be a failure.
    QuietPorts ports;
    MergeWindow window(ports.Bundle);
    const auto start = Clock::now();
    window.Session().StartMerge(WholeFileSources(Sources), Target);
    Took = Seconds(start);
    const auto& boxes = ports.Boxes.Shown;
    for (const auto& box : boxes) {
        if (box.Icon != BoxIcon::Information)
            std::cerr << box.Text << '\n';
    }
    return boxes.size() == 1 && boxes.front().Icon == BoxIcon::Information;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || (std::strcmp(argv[1], "window") != 0 && std::strcmp(argv[1], "engine") != 0)) {
        std::cerr << "usage: gui_merge_bench window|engine TARGET SOURCE...\n";
        return 2;
    }
    const bool throughWindow = std::strcmp(argv[1], "window") == 0;
    const std::string target = argv[2];
    const PathList sources(argv + 3, argv + argc);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    double took = 0;
    const bool completed =
        throughWindow ? RunWindow(target, sources, took) : RunEngine(target, sources, took);
    std::printf("%.6f\n", took);
    return completed ? 0 : 1;
}
