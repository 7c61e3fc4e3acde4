// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of adding one batch of many files to an empty list through the main window, shown on
// the offscreen platform. Usage: gui_intake_bench FOLDER [ROUNDS]; prints one line per round.
#include "application.h"
#include "main_window.h"
#include "quiet_ports.h"

#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    using namespace splicora;
    if (argc < 2) {
        std::fprintf(stderr, "usage: gui_intake_bench FOLDER [ROUNDS]\n");
        return 2;
    }
    SplicoraApplication application(argc, argv);
    QuietPorts ports;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    QStringList files;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Unsorted))
        files.append(folder.filePath(name));
    // The order a dialog would hand them over in is not sorted.
    std::reverse(files.begin(), files.end());

    double bestEmpty = -1;
    double bestInserted = -1;
    const auto keepBest = [](double& Best, double Seconds) {
        Best = Best < 0 ? Seconds : std::min(Best, Seconds);
    };
    const auto count = static_cast<long long>(files.size());
    for (int round = 1; round <= rounds; ++round) {
        auto window = std::make_unique<MainWindow>(ports.Bundle);
        window->show();
        QApplication::processEvents();

        QElapsedTimer timer;
        timer.start();
        window->AddSourceFiles(files);
        QApplication::processEvents();
        const double empty = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        std::printf("intake: %lld files added to an empty list in %.3f s (round %d)\n", count, empty, round);
        const auto sorted = window->Sources().CollectSourceFiles();

        // The same batch again, below the list's second file: every row is inserted mid-list.
        window->Sources().SetRow(SourceList::FixedRows() + 1);
        timer.restart();
        window->AddSourceFiles(files);
        QApplication::processEvents();
        const double inserted = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        std::printf("intake: the same files inserted below row 2 of that list in %.3f s (round %d)\n",
                    inserted, round);

        const auto collected = window->Sources().CollectSourceFiles();
        // The second batch stands as one block below the list's second file.
        const bool inPlace = static_cast<long long>(sorted.size()) == count &&
                             collected.size() == 2 * sorted.size() &&
                             std::equal(sorted.begin(), sorted.end(), collected.begin() + 2);
        if (!inPlace || !ports.Boxes.Shown.empty()) {
            std::fprintf(stderr, "round %d: %zu rows for twice %lld files\n", round, collected.size(), count);
            return 1;
        }
        keepBest(bestEmpty, empty);
        keepBest(bestInserted, inserted);
    }
    std::printf("intake: best of %d rounds into an empty list: %.3f s (goal: under 1 s)\n", rounds,
                bestEmpty);
    std::printf("intake: best of %d rounds below row 2 of %lld rows: %.3f s (goal: under 0.5 s)\n", rounds,
                count, bestInserted);
    return 0;
}
