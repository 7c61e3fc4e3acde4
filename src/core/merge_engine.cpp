// SPDX-License-Identifier: GPL-3.0-or-later
#include "merge_engine.h"

#include "file_io.h"
#include "merge_target.h"
#include "messages.h"
#include "platform.h"
#include "quantity_texts.h"
#include "target_checks.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace splicora
{

namespace
{

// The one block buffer, for the life of the program: a run allocates nothing per block.
alignas(4096) std::uint8_t MergeBuffer[MergeChunkSize];
// A block's bytes move in reads and writes of this size: a whole block would fall out of the
// processor's cache between its read and its write.
constexpr std::size_t MergePieceSize = 0x100000;

template <typename... Args>
std::string FormatText(const char* Template, Args... Values)
{
    const int length = std::snprintf(nullptr, 0, Template, Values...);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, Template, Values...);
    return text;
}

// Figure of a bar: Maximum * Done / Whole in signed 64-bit, truncating; 0 without a usable whole.
std::int64_t ProgressFigure(std::int64_t Maximum, std::int64_t Done, std::int64_t Whole)
{
    return Whole > 0 ? Maximum * Done / Whole : 0;
}

class MergeRun
{
public:
    MergeRun(MergeJob& Job, MergeHost& Host) : FJob(Job), FHost(Host) {}

    void Execute()
    {
        FStartTime = FHost.Now();
        RecordSizes();

        if (TargetIsOneOfTheSources(FJob.FTargetFile, FJob.FSourceFiles)) {
            FHost.ShowError(TextNamingFile(rs::TargetIsSource, FJob.FTargetFile));
            return;
        }
        if (const std::string refusal = TargetRefusal(FJob.FTargetFile, FTotalSize); !refusal.empty()) {
            FHost.ShowError(refusal);
            return;
        }
        OpenEverySourceOnce();
        if (!EnoughSpaceOrGoAhead())
            return;

        MergeTarget target(FJob.FTargetFile);
        // A cancel stops the job at once: no later source is announced or opened.
        for (std::size_t i = 0; i < FJob.FSourceFiles.size() && !FJob.FCancelled; ++i)
            CopySource(i, target.Output());

        if (FJob.FCancelled) {
            target.Close();
            const char* notice = target.ReplacesAFile() ? rs::MergeCancelledTargetKept : rs::MergeCancelled;
            FHost.ShowWarning(FormatText(notice, FJob.FTargetFile.c_str()));
            target.DiscardCancelled();
        } else {
            // "Completed" means stored: a failing flush is an error, never a summary.
            target.Complete();
            const std::string merged = FormatByteSize(FTotalDone);
            const std::string elapsed = FormatElapsedTime(FStartTime, FHost.Now());
            FHost.ShowInformation(FormatText(rs::MergeCompleted, static_cast<int>(FJob.FSourceFiles.size()),
                                             merged.c_str(), elapsed.c_str()));
        }
    }

private:
    // Sizes come from directory entries, links followed; no source is opened here. They hold for
    // the whole job.
    void RecordSizes()
    {
        FSizes.reserve(FJob.FSourceFiles.size());
        for (const auto& source : FJob.FSourceFiles) {
            FSizes.push_back(GetFileSize64(source));
            FTotalSize += FSizes.back();
        }
    }

    // A source that cannot be read ends the job before the target is touched, with the error
    // that names it, rather than after the sources before it were copied.
    void OpenEverySourceOnce()
    {
        for (const auto& source : FJob.FSourceFiles)
            InputFile(source).Close();
    }

    // False when space is short and the user chose not to go on.
    bool EnoughSpaceOrGoAhead()
    {
        const std::string drive = TargetDrive(FJob.FTargetFile);
        const std::int64_t freeSpace = GetDiskFree(drive);
        if (freeSpace >= FTotalSize)
            return true;

        const std::string required = FormatByteSize(FTotalSize);
        const std::string available = FormatByteSize(freeSpace);
        if (!FHost.AskQuestion(
                FormatText(rs::NotEnoughSpace, drive.c_str(), required.c_str(), available.c_str()), false))
            return false;
        // The time the question stood open does not count.
        FStartTime = FHost.Now();
        return true;
    }

    void CopySource(std::size_t Index, OutputFile& Target)
    {
        const std::string& path = FJob.FSourceFiles[Index];
        FHost.AnnounceSource(path);
        if (FJob.FCancelled)
            return;

        InputFile source(path);
        // Joined at the size recorded when the job started: a source that lost bytes since then
        // fails before any of it is written, one that gained some is cut at that size.
        const std::int64_t size = FSizes[Index];
        if (const std::int64_t now = source.Size(); now >= 0 && now < size)
            throw IoError(IoReadBeyondEnd, path);
        const auto blockLimit =
            static_cast<std::int64_t>(std::clamp<std::size_t>(FJob.FBlockLength, 1, MergeChunkSize));
        std::int64_t fileDone = 0;
        while (fileDone < size && !FJob.FCancelled) {
            const std::int64_t left = size - fileDone;
            const auto blockLength = static_cast<std::size_t>(left <= blockLimit ? left : blockLimit);
            CopyBlock(fileDone, source, Target, blockLength);

            fileDone += static_cast<std::int64_t>(blockLength);
            FTotalDone += static_cast<std::int64_t>(blockLength);
            FHost.SetProgress(ProgressFigure(FHost.FileBarMaximum(), fileDone, size),
                              ProgressFigure(FHost.TotalBarMaximum(), FTotalDone, FTotalSize));
        }
        source.Close();
    }

    // Moves one block. A source that no longer holds the whole block fails as one read of the
    // block does: code 100, nothing of the block written. Otherwise the kernel may move the block
    // without a copy through user space, and whatever it leaves goes through MergeBuffer in
    // pieces small enough to stay in the processor's cache between their read and their write;
    // those meet the exact error of a failing read or write.
    void CopyBlock(std::int64_t Done, InputFile& Source, OutputFile& Target, std::size_t Length)
    {
        if (Source.Size() < Done + static_cast<std::int64_t>(Length)) {
            Source.ReadExactly(MergeBuffer, Length);
            Target.WriteExactly(MergeBuffer, Length);
            return;
        }
        std::size_t moved = 0;
        if (FKernelCopy) {
            moved = platform::KernelCopy(Source.Native(), Target.Native(), Length);
            if (moved == 0)
                FKernelCopy = false; // not on this pair of file systems; don't ask again
        }
        while (moved < Length) {
            const std::size_t piece = std::min(MergePieceSize, Length - moved);
            Source.ReadExactly(MergeBuffer, piece);
            Target.WriteExactly(MergeBuffer, piece);
            moved += piece;
        }
    }

    MergeJob& FJob;
    MergeHost& FHost;
    std::vector<std::int64_t> FSizes;
    std::int64_t FTotalSize = 0;
    std::int64_t FTotalDone = 0;
    double FStartTime = 0;
    bool FKernelCopy = true;
};

} // namespace

bool TargetIsOneOfTheSources(const std::string& Target, const TArrayOfString& Sources)
{
    const auto target = platform::IdentityOf(Target);
    if (!target)
        return false;
    for (const auto& source : Sources) {
        if (platform::IdentityOf(source) == target)
            return true;
    }
    return false;
}

void RunMerge(MergeJob& Job, MergeHost& Host)
{
    try {
        MergeRun(Job, Host).Execute();
    } catch (const IoError& error) {
        // Says whether a source or the target was refused.
        Host.ShowStandardError(error.what(), error.Path());
    } catch (const std::exception& error) {
        Host.ShowStandardError(error.what(), {});
    } catch (...) {
        Host.ShowStandardError("Unknown error", {});
    }
    Host.Finish();
}

} // namespace splicora
