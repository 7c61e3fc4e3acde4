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

// The one block buffer, for the life of the program: a run allocates nothing per block. Aligned to
// a memory page.
alignas(4096) std::uint8_t MergeBuffer[MaxBlockLength];
// Inside a block, the bytes move in reads and writes of 1 MiB: a whole block would fall out of
// the processor's cache between its read and its write.
constexpr std::size_t CacheSizedTransfer = 1024 * 1024;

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
    MergeRun(MergeJob& Job, MergeHost& Host) : job(Job), host(Host) {}

    void Execute()
    {
        startTime = host.Now();
        RecordSizes();

        // The front end asked the same before its questions; asked again for a job handed over
        // directly, and for what changed while the questions stood open.
        if (const auto refusal = RefuseMerge(job.SourceFiles, job.TargetFile)) {
            if (refusal->Path.empty())
                host.ShowError(refusal->Text);
            else
                host.ShowStandardError(refusal->Text, refusal->Path);
            return;
        }
        if (!EnoughSpaceOrGoAhead())
            return;

        MergeTarget target(job.TargetFile);
        // A cancel stops the job at once: no later source is announced or opened.
        for (std::size_t i = 0; i < job.SourceFiles.size() && !job.Cancelled; ++i)
            CopySource(i, target.Output());

        if (job.Cancelled) {
            target.Close();
            host.ShowWarning(CancelledNotice(target));
            target.DiscardCancelled();
        } else {
            // "Completed" means stored: a failing flush is an error, never a summary.
            target.Complete();
            const std::string merged = FormatByteSize(totalDone);
            const std::string elapsed = FormatElapsedTime(startTime, host.Now());
            host.ShowInformation(FormatText(english::MergeCompleted, static_cast<int>(job.SourceFiles.size()),
                                            merged.c_str(), elapsed.c_str()));
        }
    }

private:
    // Sizes come from directory entries, links followed; no source is opened here. They hold for
    // the whole job.
    void RecordSizes()
    {
        sizes.reserve(job.SourceFiles.size());
        for (const auto& source : job.SourceFiles) {
            sizes.push_back(GetFileSize64(source));
            totalSize += sizes.back();
        }
    }

    // What a Cancel leaves of the target, for the kind it is.
    std::string CancelledNotice(const MergeTarget& Target) const
    {
        const char* const name = job.TargetFile.c_str();
        switch (Target.WrittenAs()) {
        case MergeTarget::Kind::New:
            return FormatText(english::MergeCancelled, name);
        case MergeTarget::Kind::Replaced:
            return FormatText(english::MergeCancelledTargetKept, name);
        case MergeTarget::Kind::InPlace:
            return FormatText(english::MergeCancelledInPlace, name);
        case MergeTarget::Kind::LinkEnd:
            return FormatText(english::MergeCancelledAtLinkEnd, name, Target.LinkEnd().c_str());
        }
        return FormatText(english::MergeCancelledInPlace, name);
    }

    // False when space is short and the user chose not to go on.
    bool EnoughSpaceOrGoAhead()
    {
        const std::string drive = TargetDrive(job.TargetFile);
        const std::int64_t freeSpace = GetDiskFree(drive);
        if (freeSpace >= totalSize)
            return true;

        const std::string required = FormatByteSize(totalSize);
        const std::string available = FormatByteSize(freeSpace);
        if (!host.AskQuestion(
                FormatText(english::NotEnoughSpace, drive.c_str(), required.c_str(), available.c_str()),
                false))
            return false;
        // The time the question stood open does not count.
        startTime = host.Now();
        return true;
    }

    void CopySource(std::size_t Index, OutputFile& Target)
    {
        const std::string& path = job.SourceFiles[Index];
        host.AnnounceSource(path);
        if (job.Cancelled)
            return;

        InputFile source(path);
        // Joined at the size recorded when the job started: a source that lost bytes since then
        // fails before any of it is written, one that gained some is cut at that size.
        const std::int64_t size = sizes[Index];
        if (const std::int64_t now = source.Size(); now >= 0 && now < size)
            throw IoError(IoCode::ReadBeyondEnd, path);
        const auto blockLimit =
            static_cast<std::int64_t>(std::clamp<std::size_t>(job.BlockLength, 1, MaxBlockLength));
        std::int64_t fileDone = 0;
        while (fileDone < size && !job.Cancelled) {
            const std::int64_t left = size - fileDone;
            const auto blockLength = static_cast<std::size_t>(left <= blockLimit ? left : blockLimit);
            CopyBlock(fileDone, source, Target, blockLength);

            fileDone += static_cast<std::int64_t>(blockLength);
            totalDone += static_cast<std::int64_t>(blockLength);
            host.SetProgress(ProgressFigure(host.FileBarMaximum(), fileDone, size),
                             ProgressFigure(host.TotalBarMaximum(), totalDone, totalSize));
        }
        source.Close();
    }

    // Moves one block. A source that no longer holds the whole block fails as one read of the
    // block does: IoCode::ReadBeyondEnd, nothing of the block written. Otherwise the kernel may
    // move the block without a copy through user space, and whatever it leaves goes through
    // MergeBuffer in transfers small enough to stay in the processor's cache between their read and
    // their write; those meet the exact error of a failing read or write.
    void CopyBlock(std::int64_t Done, InputFile& Source, OutputFile& Target, std::size_t Length)
    {
        if (Source.Size() < Done + static_cast<std::int64_t>(Length)) {
            Source.ReadExactly(MergeBuffer, Length);
            Target.WriteExactly(MergeBuffer, Length);
            return;
        }
        std::size_t moved = 0;
        if (kernelCopy) {
            moved = platform::KernelCopy(Source.Native(), Target.Native(), Length);
            if (moved == 0)
                kernelCopy = false; // not on this pair of file systems; don't ask again
        }
        while (moved < Length) {
            const std::size_t transfer = std::min(CacheSizedTransfer, Length - moved);
            Source.ReadExactly(MergeBuffer, transfer);
            Target.WriteExactly(MergeBuffer, transfer);
            moved += transfer;
        }
    }

    MergeJob& job;
    MergeHost& host;
    std::vector<std::int64_t> sizes;
    std::int64_t totalSize = 0;
    std::int64_t totalDone = 0;
    double startTime = 0;
    bool kernelCopy = true;
};

// The error, the target, then where the join and the old target file are kept.
std::string FilesKeptText(const FilesKeptError& Error)
{
    std::string text = StandardErrorText(Error.what(), Error.Path());
    if (!Error.JoinKeptAt().empty())
        text += "\r\n\r\n" + FormatText(english::MergedFileKeptAs, Error.JoinKeptAt().c_str());
    if (!Error.OldKeptAt().empty())
        text += "\r\n\r\n" + FormatText(english::OldTargetKeptAs, Error.OldKeptAt().c_str());
    return text;
}

} // namespace

bool TargetIsOneOfTheSources(const std::string& Target, const PathList& Sources)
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
    } catch (const FilesKeptError& error) {
        Host.ShowError(FilesKeptText(error));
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
