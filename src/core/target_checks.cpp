// SPDX-License-Identifier: GPL-3.0-or-later
#include "target_checks.h"

#include "file_io.h"
#include "merge_engine.h"
#include "messages.h"
#include "platform.h"
#include "quantity_texts.h"

#include <cstdio>

namespace splicora
{

namespace
{

// Compares ASCII letters without regard to case, and only when Text has exactly as many characters
// as Name: "Fat32" matches "FAT32", while "FAT3" fails inside the loop once Text runs out.
bool SameLetters(const std::string& Text, const char* Name)
{
    std::size_t i = 0;
    for (; Name[i] != '\0'; ++i) {
        if (i >= Text.size())
            return false;
        char c = Text[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        char n = Name[i];
        if (n >= 'a' && n <= 'z')
            n = static_cast<char>(n - 'a' + 'A');
        if (c != n)
            return false;
    }
    // Every letter of Name matched; requiring that Text ends here too keeps a longer name such as
    // "FAT32X" from passing as "FAT32".
    return i == Text.size();
}

// Every FAT keeps a file's size in a 32-bit field of its directory entry.
constexpr std::int64_t FatLargestFile = 0xFFFFFFFF;

} // namespace

// The FAT names are tried one by one, ignoring case, so "vfat", "VFAT" and "Fat16" all give the
// 32-bit limit; any other name, the empty one included, gives -1.
std::int64_t LargestFileOn(const std::string& FileSystemName)
{
    for (const char* fat : {"FAT", "FAT12", "FAT16", "FAT32", "vfat", "msdos"})
        if (SameLetters(FileSystemName, fat))
            return FatLargestFile;
    return -1;
}

// A file system without a limit (-1) never refuses. With the FAT limit, a join of exactly
// 4294967295 bytes still fits and one byte more is refused.
bool JoinTooLargeFor(const std::string& FileSystemName, std::int64_t TotalSize)
{
    const std::int64_t largest = LargestFileOn(FileSystemName);
    return largest >= 0 && TotalSize > largest;
}

std::string TooLargeForFileSystemText(const std::string& Drive, const std::string& FileSystemName,
                                      std::int64_t TotalSize)
{
    // The limit is shown one byte higher than LargestFileOn returns: 4294967296 bytes, a whole
    // power of two that the power-of-two units of FormatByteSize render as a round figure. For a
    // name without a limit the figure would be 0, so callers use this only after JoinTooLargeFor
    // held.
    const std::string limit = FormatByteSize(LargestFileOn(FileSystemName) + 1);
    const std::string required = FormatByteSize(TotalSize);
    const char* const format = english::FileTooLargeForDisk;
    // The first snprintf, given no buffer, only counts the characters the text needs. A negative
    // count, from a failed conversion, leaves the string empty.
    const int length = std::snprintf(nullptr, 0, format, Drive.c_str(), FileSystemName.c_str(), limit.c_str(),
                                     required.c_str());
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    // The buffer size is one more than the text, so the terminating null that snprintf writes
    // lands on the null std::string already keeps after its characters.
    std::snprintf(text.data(), text.size() + 1, format, Drive.c_str(), FileSystemName.c_str(), limit.c_str(),
                  required.c_str());
    return text;
}

// The device test comes first, so no file system is asked about for a device name.
std::string TargetRefusal(const std::string& Target, std::int64_t TotalSize)
{
    // A device would swallow the join, or be overwritten, and the job would still end "completed".
    if (platform::NamesDevice(Target))
        return english::TargetIsDevice;
    // The file system of the folder that will hold the target, which need not exist yet.
    const std::string drive = TargetDrive(Target);
    const std::string fileSystem = platform::FileSystemName(drive);
    // An empty result means the target may be used; the callers test for emptiness, not for a
    // particular text.
    if (!JoinTooLargeFor(fileSystem, TotalSize))
        return {};
    return TooLargeForFileSystemText(drive, fileSystem, TotalSize);
}

std::optional<MergeRefusal> RefuseMerge(const MergeSources& Sources, const std::string& Target)
{
    if (platform::NamesDevice(Target))
        return MergeRefusal{english::TargetIsDevice, {}};
    if (platform::KindOfPath(Target) == platform::PathKind::Folder)
        return MergeRefusal{TextNamingFile(english::TargetIsFolder, Target), {}};
    if (TargetIsOneOfTheSources(Target, Sources))
        return MergeRefusal{TextNamingFile(english::TargetIsSource, Target), {}};
    // Sources with pieces count only their pieces' bytes, and others count the whole file. The sum
    // is compared with the file system's limit just below.
    std::int64_t totalSize = 0;
    for (const auto& source : Sources)
        totalSize += source.Pieces.empty() ? GetFileSize64(source.Name) : PiecesByteCount(source.Pieces);
    if (std::string tooLarge = TargetRefusal(Target, totalSize); !tooLarge.empty())
        return MergeRefusal{std::move(tooLarge), {}};
    // A source that cannot be read ends the job with the error that names it, rather than after
    // the sources before it were copied.
    try {
        // Each file is opened and closed at once, only to learn that it can be read. An InputFile
        // that cannot be opened throws IoError, and its Path fills MergeRefusal::Path, so the
        // standard error box shows the file concerned.
        for (const auto& file : FilesOfSources(Sources))
            InputFile(file).Close();
    } catch (const IoError& error) {
        return MergeRefusal{error.what(), error.Path()};
    }
    // An empty name means no existing regular file stands behind Target, so nothing is replaced
    // and no further check applies.
    const std::string replaced = platform::RegularFileBehind(Target);
    if (replaced.empty())
        return std::nullopt;
    // The refusal names Target, the path the user gave, rather than the resolved file that would
    // be replaced.
    if (const IoCode code = platform::CheckWritable(replaced); code != IoCode::None)
        return MergeRefusal{IoErrorMessage(code), Target};
    // The switch has no default, so a ReplaceObstacle value added later and not listed here falls
    // through to the final return and allows the merge.
    switch (platform::ObstacleToReplacing(replaced)) {
    case platform::ReplaceObstacle::None:
        return std::nullopt;
    case platform::ReplaceObstacle::StickyFolder:
        return MergeRefusal{TextNamingFile(english::TargetInStickyFolder, Target), {}};
    case platform::ReplaceObstacle::MountPoint:
        return MergeRefusal{TextNamingFile(english::TargetIsMountPoint, Target), {}};
    }
    // Reached only for an obstacle value outside the listed cases.
    return std::nullopt;
}

} // namespace splicora
