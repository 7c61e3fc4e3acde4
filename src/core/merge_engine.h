// SPDX-License-Identifier: GPL-3.0-or-later
// Joins sources, byte for byte and in order, into one target file: whole files, or stretches of
// files such as a DVD title's cells.
#pragma once

#include "file_pieces.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace splicora
{

using PathList = std::vector<std::string>;

// The largest block moved between two progress reports, 10 MiB: the length a job moves unless it
// is told a shorter one.
inline constexpr std::size_t MaxBlockLength = 10 * 1024 * 1024;

// One row of the list as the engine joins it.
struct MergeSource {
    // The row's text: a whole file's path, or a name such as "VIDEO_TS · title 3".
    std::string Name;
    // Empty: the whole file at Name, at the size its directory entry gives when the job starts.
    // Otherwise these bytes, in this order.
    PieceList Pieces;

    bool operator==(const MergeSource&) const = default;
};

using MergeSources = std::vector<MergeSource>;

// A source for each whole file of Paths, in order.
MergeSources WholeFileSources(const PathList& Paths);
// Every file the sources read, each once, in the order they are first read.
PathList FilesOfSources(const MergeSources& Sources);

// One job, as the progress window holds it. Cancelled is set by the window's Cancel button
// while the engine hands control to the window in SetProgress or AnnounceSource.
struct MergeJob {
    MergeSources Sources;
    std::string TargetFile;
    bool Cancelled = false;
    // The bytes moved between two progress reports, 1 to MaxBlockLength. Tests of block
    // boundaries, figures and Cancel shrink it so that files of a few KiB show the same.
    std::size_t BlockLength = MaxBlockLength;
};

// What the engine needs of its window, the message boxes and the clock.
class MergeHost
{
public:
    virtual ~MergeHost() = default;

    // Shows the source being copied (its row's Name), then handles waiting events.
    virtual void AnnounceSource(const std::string& Name) = 0;
    // Sets the two bars, then handles waiting events.
    virtual void SetProgress(std::int64_t FileFigure, std::int64_t TotalFigure) = 0;
    virtual std::int64_t FileBarMaximum() = 0;
    virtual std::int64_t TotalBarMaximum() = 0;
    // Closes the window; the engine's last act on every path.
    virtual void Finish() = 0;

    virtual bool AskQuestion(const std::string& Text, bool YesByDefault) = 0;
    virtual void ShowError(const std::string& Text) = 0;
    virtual void ShowWarning(const std::string& Text) = 0;
    virtual void ShowInformation(const std::string& Text) = 0;
    // The application's standard error box for an error's message (full stop rule applied there),
    // with the path of the file it is about on the next line; Path is empty when it names none.
    virtual void ShowStandardError(const std::string& Message, const std::string& Path) = 0;

    // The current local date and time in days.
    virtual double Now() = 0;
};

// True when Target is the same file as one that Sources read, however the paths spell it; refused
// by RunMerge before anything is opened.
bool TargetIsOneOfTheSources(const std::string& Target, const MergeSources& Sources);

// Carries out one job and reports every outcome through Host; lets no error escape. Every file of
// every source is opened once before the target is touched. The file bar runs over each source's
// bytes. A file shorter at its turn than a piece of it needs ends the job with
// IoCode::ReadBeyondEnd naming it, none of that piece written. An existing target is kept until the join is
// whole: the join is written to a file beside it and takes its place only once stored.
void RunMerge(MergeJob& Job, MergeHost& Host);

} // namespace splicora
