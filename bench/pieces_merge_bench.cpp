// SPDX-License-Identifier: GPL-3.0-or-later
// Times one merge of a source made of pieces of files, as a DVD title is joined:
//   pieces_merge_bench TARGET PIECES
// PIECES lists one piece a line: its first byte, its byte count and its file's path. The engine
// runs alone with a host that shows nothing; the time includes storing the target.
// Prints the seconds taken; exits 1 when the job did not end with the completion summary.
#include "merge_engine.h"
#include "silent_merge_host.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

using namespace splicora;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: pieces_merge_bench TARGET PIECES\n";
        return 2;
    }
    std::ifstream list(argv[2]);
    PieceList pieces;
    for (std::string line; std::getline(list, line);) {
        std::istringstream fields(line);
        FilePiece piece;
        const bool counted = static_cast<bool>(fields >> piece.FirstByte >> piece.ByteCount >> std::ws);
        std::getline(fields, piece.Path);
        if (!counted || piece.Path.empty()) {
            std::cerr << "pieces_merge_bench: cannot read the piece \"" << line << "\"\n";
            return 2;
        }
        pieces.push_back(piece);
    }

    MergeJob job;
    job.TargetFile = argv[1];
    job.Sources = {{"title", pieces}};
    SilentHost host;
    const auto start = std::chrono::steady_clock::now();
    RunMerge(job, host);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.6f\n", took);
    return host.Completed ? 0 : 1;
}
