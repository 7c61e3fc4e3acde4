// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of adding one batch of many files through the program's main window under Wine: into an
// empty list, then below row 2 of that list. Usage: windows_intake_bench FOLDER [ROUNDS];
// prints one line per round and the best of the rounds.
#include "bench_windows.h"
#include "platform.h"

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace splicora;

namespace
{

std::vector<std::string> FilesIn(const std::string& Folder)
{
    std::vector<std::string> files;
    const std::string prefix = Folder + platform::PathDelimiter();
    for (const auto& entry :
         platform::ReadDirectoryEntries(prefix).value_or(std::vector<platform::DirectoryEntry>{}))
        if (entry.IsFile)
            files.push_back(prefix + entry.Name);
    // The order a dialog would hand them over in is not sorted.
    std::reverse(files.begin(), files.end());
    return files;
}

// Adds the batch as "Add file(s)" does, and lets the window paint the result.
double SecondsToAdd(bench::ProgramWindows& Windows, const std::vector<std::string>& Files)
{
    const auto start = bench::Clock::now();
    Windows.Main.Intake().AddSourceFiles(Files);
    bench::HandleWaitingMessages();
    return bench::SecondsSince(start);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: windows_intake_bench FOLDER [ROUNDS]\n");
        return 2;
    }
    const std::vector<std::string> files = FilesIn(argv[1]);
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const auto count = static_cast<long long>(files.size());

    bench::WindowsSession session;
    double bestEmpty = -1;
    double bestInserted = -1;
    const auto keepBest = [](double& Best, double Seconds) {
        Best = Best < 0 ? Seconds : std::min(Best, Seconds);
    };
    for (int round = 1; round <= rounds; ++round) {
        bench::ProgramWindows windows;
        SourceList& list = windows.Main.List();

        const double empty = SecondsToAdd(windows, files);
        std::printf("intake: %lld files added to an empty list in %.3f s (round %d)\n", count, empty, round);
        const auto sorted = list.CollectSourceFiles();

        // The same batch again, below the list's second file: every row is inserted mid-list.
        list.SetRow(SourceList::FixedRows() + 1);
        bench::HandleWaitingMessages();
        const double inserted = SecondsToAdd(windows, files);
        std::printf("intake: the same files inserted below row 2 of that list in %.3f s (round %d)\n",
                    inserted, round);

        // The second batch stands as one block below the list's second file.
        const auto collected = list.CollectSourceFiles();
        const bool inPlace = static_cast<long long>(sorted.size()) == count &&
                             collected.size() == 2 * sorted.size() &&
                             std::equal(sorted.begin(), sorted.end(), collected.begin() + 2);
        if (!inPlace || !windows.Boxes.Shown.empty()) {
            std::fprintf(stderr, "round %d: %zu rows for twice %lld files\n", round, collected.size(), count);
            return 1;
        }
        keepBest(bestEmpty, empty);
        keepBest(bestInserted, inserted);
    }
    std::printf("intake: best of %d rounds into an empty list: %.3f s\n", rounds, bestEmpty);
    std::printf("intake: best of %d rounds below row 2 of %lld rows: %.3f s\n", rounds, count, bestInserted);
    return 0;
}
