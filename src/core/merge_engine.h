// SPDX-License-Identifier: GPL-3.0-or-later
// Joins source files, byte for byte and in order, into one target file.
#pragma once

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

// One job, as the progress window holds it. Cancelled is set by the window's Cancel button
// while the engine hands control to the window in SetProgress or AnnounceSource.
struct MergeJob {
    PathList SourceFiles;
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

    // Shows the source being copied, then handles waiting events.
    virtual void AnnounceSource(const std::string& Path) = 0;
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

// True when Target is the same file as one of Sources, however the paths spell it; refused by
// RunMerge before anything is opened.
bool TargetIsOneOfTheSources(const std::string& Target, const PathList& Sources);

// Carries out one job and reports every outcome through Host; lets no error escape. Every source
// is opened once before the target is touched. An existing target is kept until the join is
// whole: the join is written to a file beside it and takes its place only once stored.
void RunMerge(MergeJob& Job, MergeHost& Host);

} // namespace splicora
