// SPDX-License-Identifier: GPL-3.0-or-later
// Targets that no merge can fill, refused before anything is opened.
#pragma once

#include <cstdint>
#include <string>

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

} // namespace splicora
