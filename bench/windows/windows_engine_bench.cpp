// Times one merge job with the engine alone: windows_engine_bench TARGET SOURCE...
// Prints the seconds RunMerge took; exits 1 when the job did not end with the completion summary.
#include "merge_engine.h"
#include "platform.h"

#include <chrono>
#include <cstdio>
#include <iostream>

using namespace splicora;

namespace
{

class SilentHost : public MergeHost
{
public:
    bool Completed = false;
    void AnnounceSource(const std::string&) override {}
    void SetProgress(std::int64_t, std::int64_t) override {}
    std::int64_t FileBarMaximum() override { return 100; }
    std::int64_t TotalBarMaximum() override { return 100; }
    void Finish() override {}
    bool AskQuestion(const std::string& Text, bool) override { return Report(Text), false; }
    void ShowError(const std::string& Text) override { Report(Text); }
    void ShowWarning(const std::string& Text) override { Report(Text); }
    void ShowInformation(const std::string&) override { Completed = true; }
    void ShowStandardError(const std::string& Message) override { Report(Message); }
    double Now() override { return platform::LocalNow(); }

private:
    static void Report(const std::string& Text) { std::cerr << Text << '\n'; }
};

} // namespace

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
