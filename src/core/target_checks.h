// SPDX-License-Identifier: GPL-3.0-or-later
// Merges that cannot be done, refused before any question is asked and before anything is written.
#pragma once

#include "merge_engine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace splicora
{

// The largest file a file system of that name holds, in bytes; -1 when it sets no limit a join can
// reach. The name is the system's own, in any case: "FAT", "FAT32" (Windows) or "vfat", "msdos"
// (Linux) hold at most 4 GiB - 1 bytes, the most a FAT directory entry's 32-bit size can say,
// FAT12 and FAT16 volumes included. exFAT, NTFS, ext4 and the others set no such limit.
std::int64_t LargestFileOn(const std::string& FileSystemName);

// True when a join of TotalSize bytes is more than one file on a file system so named can hold.
bool JoinTooLargeFor(const std::string& FileSystemName, std::int64_t TotalSize);

// The error box's text about a join of TotalSize bytes that the file system on Drive cannot hold.
std::string TooLargeForFileSystemText(const std::string& Drive, const std::string& FileSystemName,
                                      std::int64_t TotalSize);

// The error box's text that refuses Target for a join of TotalSize bytes: the target is a device,
// or the file system that would hold it cannot hold a file that large. Empty when neither holds.
std::string TargetRefusal(const std::string& Target, std::int64_t TotalSize);

// Why a merge cannot be done, as its error box says it.
struct MergeRefusal {
    // The error box's text; for a failed file operation, the file layer's message.
    std::string Text;
    // The file a failed file operation was about, shown under the message in the application's
    // standard error box; empty for the other refusals, which show Text in an error box.
    std::string Path;
};

// Every refusal known before the job starts, first found first: the target names a device or is a
// folder; it is one of Sources; its file system cannot hold the join; a source cannot be opened
// for reading; an existing target may not be written, or could not be replaced by a rename (a
// sticky folder of another user's, a mount point). std::nullopt when none holds. The front end
// asks its questions only after this; the engine asks it again, for a job handed to it directly.
std::optional<MergeRefusal> RefuseMerge(const MergeSources& Sources, const std::string& Target);

} // namespace splicora
