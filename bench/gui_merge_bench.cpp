// Times one merge job: gui_merge_bench window|engine TARGET SOURCE...
//   window  through StartMerge and the progress window (offscreen), as "Merge files" runs it;
//   engine  RunMerge alone with a host that shows nothing.
// Prints the seconds taken; exits 1 when the job did not end with the completion summary.
#include "merge_engine.h"
#include "merge_window.h"
#include "message_boxes.h"
#include "platform.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstring>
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

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point Start)
{
    return std::chrono::duration<double>(Clock::now() - Start).count();
}

bool RunEngine(const std::string& Target, const TArrayOfString& Sources, double& Took)
{
    MergeJob job;
    job.FTargetFile = Target;
    job.FSourceFiles = Sources;
    SilentHost host;
    const auto start = Clock::now();
    RunMerge(job, host);
    Took = Seconds(start);
    return host.Completed;
}

bool RunWindow(const std::string& Target, const TArrayOfString& Sources, double& Took)
{
    TFMerge window;
    FMerge = &window;
    // The summary box answers itself; every other box would be a failure.
    MessageBoxHook::setNextAnswer(QMessageBox::Ok);
    const auto start = Clock::now();
    StartMerge(Sources, Target);
    Took = Seconds(start);
    FMerge = nullptr;
    const auto boxes = MessageBoxHook::takeShownBoxes();
    for (const auto& box : boxes) {
        if (box.Icon != QMessageBox::Information)
            std::cerr << box.Text.toStdString() << '\n';
    }
    return boxes.size() == 1 && boxes.front().Icon == QMessageBox::Information;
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
    const TArrayOfString sources(argv + 3, argv + argc);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    double took = 0;
    const bool completed =
        throughWindow ? RunWindow(target, sources, took) : RunEngine(target, sources, took);
    std::printf("%.6f\n", took);
    return completed ? 0 : 1;
}
