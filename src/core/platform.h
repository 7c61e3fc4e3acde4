// SPDX-License-Identifier: GPL-3.0-or-later
// What Splicora needs of the operating system. One implementation per system:
// platform_posix.cpp and platform_win32.cpp, chosen by the build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace splicora
{

// File and system helpers. None of them throws; failure shows in the result.

// Size of the file the path names, from its directory entry; for a link, that of the file it leads
// to (on Windows the one case where the file is opened, to ask it). -1 when it cannot be read.
std::int64_t GetFileSize64(const std::string& Path);
// Bytes available to the calling user on the volume holding Path; -1 on failure.
std::int64_t GetDiskFree(const std::string& Path);
// The part of a target path whose free space the merge checks: "C:", "\\server\share\" or, behind
// a \\?\ or \\.\ prefix, "C:\" or the volume's "\\?\Volume{...}\" on Windows; the mount point
// of the file system that will hold the file elsewhere.
std::string TargetDrive(const std::string& Path);
// Removes a file, or a link to a directory (never the directory behind it, never an ordinary
// directory). On failure the system's error of the failed delete stays the last error.
bool ForceDeleteFile(const std::string& Path);
// The executable's fixed version block: Flags := dwFileFlags AND dwFileFlagsMask, Text := the four
// numbers joined by dots. Flags 0 and an empty text when there is none.
void ReadFileVersion(const std::string& Path, std::uint32_t& Flags, std::string& Text);
// Hands a document, URL or mail link to the desktop; above 32 when the request was accepted.
std::uint32_t ShellOpen(const std::string& Target);

namespace platform
{

// The thread's last system error (errno or GetLastError).
int LastError();

// Windows language identifier of the system's default language (primary language in the low 8 bits).
std::uint16_t SystemDefaultLangID();
// The user's decimal and time separators, read at each call.
std::string DecimalSeparator();
std::string TimeSeparator();
// The current local date and time in days (only differences are relied on).
double LocalNow();

// Makes exceeding the file-size limit a failed write (a full disk to the file layer) instead of
// a signal that ends the process. Called once at start-up; nothing to do where no such signal exists.
void IgnoreFileSizeLimitSignal();

// Full path of the running executable.
std::string ExecutablePath();

// The year, in local time, of the last write of the file Path names (symbolic links followed);
// empty when it cannot be read.
std::optional<int> LastWriteYear(const std::string& Path);
// This year, in local time.
int CurrentYear();

// '/' or '\\'.
char PathDelimiter();

// Path made full against the current folder, as the file API would take it; unchanged when it
// is full already or cannot be made so.
std::string FullPath(const std::string& Path);
// True when Path names a device rather than a file: on Windows a reserved name such as NUL, CON,
// AUX, COM1 or LPT1 as its last part (any case, also with an extension), or a \\.\ device path
// that is not a drive's or a volume's file (\\.\C:\dir\x.mpg is a file); elsewhere a character
// or block device (links followed), such as /dev/null or a disk.
bool NamesDevice(const std::string& Path);

// The name of the file system at Drive, a drive as TargetDrive gives it: on Windows the volume's
// own ("NTFS", "FAT32", "FAT", "exFAT"), elsewhere the kernel's type from statfs ("vfat", "exfat",
// "ext4", ...). Empty when it cannot be read or the type is none this program knows.
std::string FileSystemName(const std::string& Drive);

// Identity of a file or folder (symbolic links followed): device and inode, or volume serial
// number and file id (128 bits where the system has them). Empty when the path cannot be reached.
struct FileIdentity {
    std::uint64_t Volume = 0;
    std::uint64_t Index = 0;
    std::uint64_t IndexHigh = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
    friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};
std::optional<FileIdentity> IdentityOf(const std::string& Path);

// What a path names, links followed, read from its directory entry; on Windows a link is opened
// to reach what it leads to. Missing also when the entry cannot be reached (a link to nothing, a
// folder that may not be searched).
enum class PathKind { Missing, Folder, Other };
PathKind KindOfPath(const std::string& Path);

// One entry of a directory search: its name (without the folder) and what it is. Links count as
// what they lead to; a link that leads nowhere is neither a folder nor a file.
struct DirectoryEntry {
    std::string Name;
    bool IsDirectory = false;
    // A file that holds data of its own: a regular file, not a named pipe, socket or device.
    bool IsFile = false;
    bool IsVolumeLabel = false;
};
// Every entry of Folder (a path ending with the delimiter), hidden and system entries included,
// in the order the system returns them. The search is closed before this returns, so a walk holds
// no search open while it goes deeper. Empty when the search cannot start.
std::optional<std::vector<DirectoryEntry>> ReadDirectoryEntries(const std::string& Folder);

// Raw file operations for the file layer. They return 0 or the file layer's error code
// (see IoErrorMessage): 2, 3, 4, 5, 101 for the situations those codes name, the system's own
// code otherwise (on POSIX one that cannot be mistaken for those).
using NativeFile = std::intptr_t;
int OpenForReading(const std::string& Path, NativeFile& File);
int CreateForWriting(const std::string& Path, NativeFile& File);
// One read or write of at most Size bytes; interrupted calls are retried. Count 0 on a read is end of file.
int ReadSome(NativeFile File, void* Buffer, std::size_t Size, std::size_t& Count);
int WriteSome(NativeFile File, const void* Buffer, std::size_t Size, std::size_t& Count);
int CloseFile(NativeFile File);
// Size in bytes of an open file; -1 when it cannot be read.
std::int64_t OpenFileSize(NativeFile File);
// Moves up to Size bytes from Source's position to Target's position inside the kernel, advancing
// both. Returns the bytes moved; fewer than Size (0 included) when the kernel cannot or will not
// move more, and the caller copies the rest itself, meeting any error there.
std::size_t KernelCopy(NativeFile Source, NativeFile Target, std::size_t Size);
// The system's own description of a code that is none of the file layer's own; empty when none.
std::string SystemErrorText(int Code);

// Replacing a file without losing it: the new content is written to a file of its own beside the
// old one, stored, and only then put in the old one's place.

// The regular file Path leads to, links followed, as a full path the file API takes; empty when
// Path leads to nothing, to no regular file (a folder, a device, a pipe) or cannot be reached.
std::string RegularFileBehind(const std::string& Path);
// 0 when the existing file Path may be opened for writing, as replacing it needs; it is opened
// and closed at once, nothing in it changes. Else the file layer's code (5 for a read-only file).
int CheckWritable(const std::string& Path);
// Creates a file that did not exist, for reading and writing; fails with the file layer's
// IoFileExists when something is there already (a link that leads nowhere included).
int CreateNewFile(const std::string& Path, NativeFile& File);
// Puts the closed file Replacement in the place of the file Replaced. The old file's permission
// bits carry over (Windows: its attributes and security, through ReplaceFileW). On failure both
// files stay as they were.
int ReplaceFileWith(const std::string& Replaced, const std::string& Replacement);
// Makes everything written to File stored on its medium (fsync, FlushFileBuffers).
int FlushFile(NativeFile File);
// Identity of an open file, as IdentityOf gives it for a path.
std::optional<FileIdentity> IdentityOfOpenFile(NativeFile File);

} // namespace platform
} // namespace splicora
