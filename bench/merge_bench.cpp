// Times one merge job through the engine alone: merge_bench TARGET SOURCE...
// Prints the seconds taken; any box the engine would show goes to standard error.
#include "merge_engine.h"

#include <chrono>
#include <cstdio>
#include <iostream>

namespace {

class SilentHost : public splicora::MergeHost {
public:
    bool Failed = false;
    void AnnounceSource(const std::string&) override {}
    void SetProgress(std::int64_t, std::int64_t) override {}
    std::int64_t FileBarMaximum() override { return 100; }
    std::int64_t TotalBarMaximum() override { return 100; }
    void Finish() override {}
    bool AskQuestion(const std::string& Text, bool) override { return Report(Text), false; }
    void ShowError(const std::string& Text) override { Report(Text); }
    void ShowWarning(const std::string& Text) override { Report(Text); }
    void ShowInformation(const std::string&) override {}
    void ShowStandardError(const std::string& Message) override { Report(Message); }
    double Now() override { return 0; }

private:
    void Report(const std::string& Text)
    {
        Failed = true;
        std::cerr << Text << '\n';
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: merge_bench TARGET SOURCE...\n";
        return 2;
    }
    splicora::MergeJob job;
    job.FTargetFile = argv[1];
    job.FSourceFiles.assign(argv + 2, argv + argc);

    SilentHost host;
    const auto start = std::chrono::steady_clock::now();
    splicora::RunMerge(job, host);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%.6f\n", took.count());
    return host.Failed ? 1 : 0;
}
