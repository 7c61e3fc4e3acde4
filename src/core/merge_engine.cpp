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
#include <optional>
#include <unordered_set>
#include <utility>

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
// The kernel copies whole memory pages fast, and a stretch that starts at another place in its
// page than where it lands in the target slowly: a DVD's 2048-byte sectors meet the target's
// pages half-way in one cell of two. Such a stretch goes through MergeBuffer instead.
constexpr std::int64_t KernelCopyAlignment = 4096;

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

// The bytes a source stands for, as the job records them when it starts.
PieceList PiecesOf(const MergeSource& Source)
{
    if (!Source.Pieces.empty())
        return Source.Pieces;
    // A whole file from its directory entry, links followed; -1 for one that is not there, which
    // fails when every file is opened.
    return {{Source.Name, 0, GetFileSize64(Source.Name)}};
}

class MergeRun
{
public:
    MergeRun(MergeJob& Job, MergeHost& Host) : job(Job), host(Host) {}

    void Execute()
    {
        startTime = host.Now();
        RecordSizes();

        if (TargetIsOneOfTheSources(job.TargetFile, job.Sources)) {
            host.ShowError(TextNamingFile(english::TargetIsSource, job.TargetFile));
            return;
        }
        if (const std::string refusal = TargetRefusal(job.TargetFile, totalSize); !refusal.empty()) {
            host.ShowError(refusal);
            return;
        }
        OpenEverySourceOnce();
        if (!EnoughSpaceOrGoAhead())
            return;

        MergeTarget target(job.TargetFile);
        blockLimit = static_cast<std::int64_t>(std::clamp<std::size_t>(job.BlockLength, 1, MaxBlockLength));
        // A cancel stops the job at once: no later source is announced or opened.
        for (std::size_t i = 0; i < job.Sources.size() && !job.Cancelled; ++i)
            CopySource(i, target.Output());

        if (job.Cancelled) {
            target.Close();
            const char* notice =
                target.ReplacesAFile() ? english::MergeCancelledTargetKept : english::MergeCancelled;
            host.ShowWarning(FormatText(notice, job.TargetFile.c_str()));
            target.DiscardCancelled();
        } else {
            // "Completed" means stored: a failing flush is an error, never a summary.
            target.Complete();
            const std::string merged = FormatByteSize(totalDone);
            const std::string elapsed = FormatElapsedTime(startTime, host.Now());
            host.ShowInformation(FormatText(english::MergeCompleted, static_cast<int>(job.Sources.size()),
                                            merged.c_str(), elapsed.c_str()));
        }
    }

private:
    // A source's pieces and their sum. Whole files' sizes come from directory entries, links
    // followed; no source is opened here. They hold for the whole job.
    struct RecordedSource {
        PieceList Pieces;
        std::int64_t Size = 0;
    };
    // Where the file bar of the source being copied stands.
    struct SourceProgress {
        std::int64_t Size = 0;
        std::int64_t Done = 0;
        // Bytes moved since the last report: pieces shorter than a block report together.
        std::int64_t SinceReport = 0;
    };

    void RecordSizes()
    {
        recorded.reserve(job.Sources.size());
        for (const auto& source : job.Sources) {
            RecordedSource entry{PiecesOf(source), 0};
            // A piece of no bytes, or of a count below zero, moves nothing.
            for (const FilePiece& piece : entry.Pieces)
                entry.Size += std::max<std::int64_t>(piece.ByteCount, 0);
            totalSize += entry.Size;
            recorded.push_back(std::move(entry));
        }
    }

    // A file that cannot be read ends the job before the target is touched, with the error that
    // names it, rather than after the sources before it were copied.
    void OpenEverySourceOnce()
    {
        for (const auto& file : FilesOfSources(job.Sources))
            InputFile(file).Close();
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
        host.AnnounceSource(job.Sources[Index].Name);
        if (job.Cancelled)
            return;

        const RecordedSource& source = recorded[Index];
        SourceProgress progress{source.Size};
        // Pieces of one file in a row share its opening.
        std::optional<InputFile> file;
        const std::string* filePath = nullptr;
        for (const FilePiece& piece : source.Pieces) {
            if (job.Cancelled)
                break;
            if (piece.ByteCount <= 0)
                continue;
            if (!filePath || *filePath != piece.Path) {
                if (file)
                    file->Close();
                file.reset();
                file.emplace(piece.Path);
                filePath = &piece.Path;
            }
            CopyPiece(piece, *file, Target, progress);
        }
        if (file)
            file->Close();
    }

    // Joined at the size recorded when the job started: a file that lost bytes a piece needs
    // fails before any of the piece is written; bytes it gained are not the piece's.
    void CopyPiece(const FilePiece& Piece, InputFile& Source, OutputFile& Target, SourceProgress& Progress)
    {
        const std::int64_t now = Source.Size();
        if (Piece.FirstByte < 0 || (now >= 0 && now - Piece.FirstByte < Piece.ByteCount))
            throw IoError(IoCode::ReadBeyondEnd, Piece.Path);
        Source.Seek(Piece.FirstByte);
        std::int64_t pieceDone = 0;
        while (pieceDone < Piece.ByteCount && !job.Cancelled) {
            const std::int64_t blockLength =
                std::min(Piece.ByteCount - pieceDone, blockLimit - Progress.SinceReport);
            CopyBlock(Piece.FirstByte + pieceDone, Source, Target, static_cast<std::size_t>(blockLength));

            pieceDone += blockLength;
            Progress.Done += blockLength;
            Progress.SinceReport += blockLength;
            totalDone += blockLength;
            if (Progress.SinceReport == blockLimit || Progress.Done == Progress.Size) {
                Progress.SinceReport = 0;
                host.SetProgress(ProgressFigure(host.FileBarMaximum(), Progress.Done, Progress.Size),
                                 ProgressFigure(host.TotalBarMaximum(), totalDone, totalSize));
            }
        }
    }

    // Moves one block from At in Source, where Source is positioned. A source that no longer
    // holds the whole block fails as one read of the block does: IoCode::ReadBeyondEnd, nothing
    // of the block written. Otherwise the kernel may move the block without a copy through user
    // space, and whatever it leaves goes through MergeBuffer in transfers small enough to stay in
    // the processor's cache between their read and their write; those meet the exact error of a
    // failing read or write.
    void CopyBlock(std::int64_t At, InputFile& Source, OutputFile& Target, std::size_t Length)
    {
        if (Source.Size() < At + static_cast<std::int64_t>(Length)) {
            Source.ReadExactly(MergeBuffer, Length);
            Target.WriteExactly(MergeBuffer, Length);
            return;
        }
        std::size_t moved = 0;
        if (kernelCopy && At % KernelCopyAlignment == totalDone % KernelCopyAlignment) {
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
    std::vector<RecordedSource> recorded;
    std::int64_t totalSize = 0;
    std::int64_t totalDone = 0;
    std::int64_t blockLimit = static_cast<std::int64_t>(MaxBlockLength);
    double startTime = 0;
    bool kernelCopy = true;
};

} // namespace

MergeSources WholeFileSources(const PathList& Paths)
{
    MergeSources sources;
    sources.reserve(Paths.size());
    for (const auto& path : Paths)
        sources.push_back({path, {}});
    return sources;
}

PathList FilesOfSources(const MergeSources& Sources)
{
    PathList files;
    // A title names the same few files in piece after piece: a set keeps the walk linear.
    std::unordered_set<std::string> seen;
    const auto add = [&](const std::string& Path) {
        if (seen.insert(Path).second)
            files.push_back(Path);
    };
    for (const auto& source : Sources) {
        if (source.Pieces.empty())
            add(source.Name);
        for (const auto& piece : source.Pieces)
            add(piece.Path);
    }
    return files;
}

bool TargetIsOneOfTheSources(const std::string& Target, const MergeSources& Sources)
{
    const auto target = platform::IdentityOf(Target);
    if (!target)
        return false;
    for (const auto& file : FilesOfSources(Sources)) {
        if (platform::IdentityOf(file) == target)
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
