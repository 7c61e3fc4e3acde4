// Times one merge job with the engine alone: windows_engine_bench TARGET SOURCE...
// Prints the seconds RunMerge took; exits 1 when the job did not end with the completion summary.
#include "merge_engine.h"
#include "silent_merge_host.h"

#include <chrono>
#include <cstdio>
#include <iostream>

using namespace splicora;

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: windows_engine_bench TARGET SOURCE...\n";
        return 2;
    }
    // Plain ASCII paths from the bench script: the narrow arguments serve.
    MergeJob job;
    job.FTargetFile = argv[1];
    job.FSourceFiles.assign(argv + 2, argv + argc);
    SilentHost host;
    const auto start = std::chrono::steady_clock::now();
    RunMerge(job, host);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.6f\n", took);
    return host.Completed ? 0 : 1;
}
