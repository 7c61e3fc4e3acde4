// SPDX-License-Identifier: GPL-3.0-or-later
// The program's English-only texts, the error box's text and the texts of a sequence header's fields.
#pragma once

#include <cstdint>
#include <string>

namespace splicora
{

// Shown in English in every language: these texts have no translations (translations.h holds those).
namespace english
{
// No value; and the units after a frame rate and a bit rate.
inline constexpr const char* Unknown = "?";
inline constexpr const char* Fps = "fps";
inline constexpr const char* Kbps = "kbps";

// The source grid's column headers.
inline constexpr const char* FileName = "File name";
inline constexpr const char* FileSize = "File size";
inline constexpr const char* Resolution = "Resolution";
inline constexpr const char* AspectRatio = "Aspect ratio";
inline constexpr const char* FrameRate = "Frame rate";
inline constexpr const char* BitRate = "Bit rate";

inline constexpr const char* NoFileInList = "There is no file in the list";
inline constexpr const char* TargetNotSpecified = "Target file is not specified";

// printf-style templates: summary (%d files, %s bytes, %s time), notice (%s target),
// question (%s drive, %s required, %s free).
inline constexpr const char* MergeCompleted =
    "File merging has been completed\r\n\r\nMerged files: %d\r\n\r\n"
    "Merged bytes: %s\r\n\r\nElapsed time: %s";
inline constexpr const char* MergeCancelled =
    "File merging has been cancelled\r\n\r\nTarget file \"%s\" will be deleted";
// The notice when the job was to replace a file: that file is left as it was.
inline constexpr const char* MergeCancelledTargetKept =
    "File merging has been cancelled\r\n\r\nTarget file \"%s\" is left as it was";
inline constexpr const char* NotEnoughSpace =
    "Not enough free space on disk \"%s\"\r\n\r\nRequired space: %s\r\n\r\n"
    "Free space: %s\r\n\r\nDo you want to continue?";
inline constexpr const char* TargetIsSource = "Target file is one of the files to merge";
inline constexpr const char* TargetIsDevice = "Target file is the name of a device, not of a file";
inline constexpr const char* TargetIsFolder = "Target file is a folder";
// printf-style template: %s drive, %s its file system's name, %s the size no file there reaches,
// %s the join's total.
inline constexpr const char* FileTooLargeForDisk =
    "Disk \"%s\" (%s) cannot hold a file of %s or more\r\n\r\nRequired space: %s";
// The question asked before an existing target is replaced: the first line, the target's path,
// then the question itself.
inline constexpr const char* TargetExists = "Target file already exists";
inline constexpr const char* ReplaceTarget = "Do you want to replace it?";
// What became of a file of a batch that failed: it got no row, or it kept its row (path, size,
// "?" for its picture) and will be merged. After a count, the same for the files a box leaves out.
inline constexpr const char* FileNotAdded = "The file was not added to the list";
inline constexpr const char* FileKeptUnknown =
    "The file was added to the list with unknown picture properties and will be merged";
// A DVD title handed over without a byte to join.
inline constexpr const char* SourceWithoutBytes = "The title holds no bytes to merge";
inline constexpr const char* MoreFilesNotAdded = " more files were not added to the list";
inline constexpr const char* MoreFilesKeptUnknown =
    " more files were added to the list with unknown picture properties";
// Sources whose pictures differ: the question before a merge (its first line, the file's path,
// a line for each property that differs (%s property, %s value, %s the first file's), then the
// question) and a marked cell's tool tip (%s the first file's name, %s its value).
inline constexpr const char* PicturesDiffer = "The picture of this file differs from the first file's";
inline constexpr const char* PictureDifference = "%s: %s, the first file has %s";
inline constexpr const char* MergeDifferingPictures =
    "Most players show the merged file wrongly from there on\r\n\r\nDo you want to merge the files anyway?";
inline constexpr const char* FirstFileHas = "The first file, %s, has %s";
} // namespace english

// A box's text about one file: Text, then the file's path on a line of its own.
std::string TextNamingFile(const std::string& Text, const std::string& Path);

// What the application's standard error box shows for an error message: the message with a full
// stop appended when its last character's code is above that of the full stop.
std::string StandardErrorText(const std::string& Message);
// The same for an error about a file: the message as above, then the file's path on its own line
// (no full stop after it); the message alone when Path is empty.
std::string StandardErrorText(const std::string& Message, const std::string& Path);

// "%dx%d", such as 720x576.
std::string FormatResolution(std::uint16_t Width, std::uint16_t Height);
// "4:3", "16:9", ...; "?" for a code outside the table.
std::string FormatAspectRatio(std::uint8_t Code);
// "25 fps", "29.97 fps", ...; "?" alone for a code outside the table.
std::string FormatFrameRate(std::uint8_t Code);
// The header's bit_rate_value counts units of 400 bit/s; printed as kbit/s rounded half away from zero.
std::string FormatBitRate(std::int32_t Value);

} // namespace splicora
