// SPDX-License-Identifier: GPL-3.0-or-later
// Which targets a join is refused before anything is opened: devices, and file systems whose
// largest file is smaller than the join.
#include "messages.h"
#include "platform.h"
#include "quantity_texts.h"
#include "target_checks.h"
#include "test_support.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace splicora
{
namespace
{

constexpr std::int64_t FourGiB = std::int64_t{1} << 32;

TEST(JoinTooLargeFor, FatHoldsNoFileOfFourGibibytesOthersSetNoLimit)
{
    const struct {
        const char* FileSystem;
        std::int64_t Total;
        bool Refused;
    } cases[] = {
        // Windows names FAT12 and FAT16 volumes "FAT"; Linux's drivers are "vfat" and "msdos".
        {"FAT32", FourGiB - 1, false},
        {"FAT32", FourGiB, true},
        {"FAT", FourGiB, true},
        {"FAT", FourGiB - 1, false},
        {"fat32", FourGiB + 1, true},
        {"vfat", FourGiB, true},
        {"VFAT", 5 * FourGiB, true},
        {"msdos", FourGiB, true},
        {"vfat", FourGiB - 1, false},
        {"vfat", 0, false},
        // Sources not found add -1 each.
        {"vfat", -3, false},
        {"exFAT", 4 * FourGiB, false},
        {"exfat", 4 * FourGiB, false},
        {"NTFS", 4 * FourGiB, false},
        {"ext4", 4 * FourGiB, false},
        {"btrfs", 4 * FourGiB, false},
        // Unknown or unreadable: nothing to go by, so nothing is refused.
        {"", 4 * FourGiB, false},
        {"FAT3", FourGiB, false},
        {"FAT32X", FourGiB, false},
        {"vfat ", FourGiB, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinTooLargeFor(c.FileSystem, c.Total), c.Refused) << c.FileSystem << " " << c.Total;
    EXPECT_EQ(LargestFileOn("FAT32"), FourGiB - 1);
    EXPECT_EQ(LargestFileOn("NTFS"), -1);
}

TEST(TargetRefusal, TextNamesTheDriveItsFileSystemAndTheLimit)
{
    EXPECT_EQ(TooLargeForFileSystemText("E:", "FAT32", 5 * FourGiB / 4),
              "Disk \"E:\" (FAT32) cannot hold a file of " + FormatByteSize(FourGiB) +
                  " or more\r\n\r\nRequired space: " + FormatByteSize(5 * FourGiB / 4));
}

TEST(TargetRefusal, DeviceIsRefusedAnOrdinaryTargetIsNot)
{
    const std::string device = test::IsWindows() ? "C:\\dir\\nul.mpg" : "/dev/null";
    EXPECT_EQ(TargetRefusal(device, 10), english::TargetIsDevice);

    test::TempDir dir;
    const std::string target = dir.File("join.mpg");
    const std::string fileSystem = platform::FileSystemName(TargetDrive(target));
    EXPECT_FALSE(fileSystem.empty()) << "the temporary folder's file system has a name";
    if (LargestFileOn(fileSystem) >= 0)
        GTEST_SKIP() << "the temporary folder is on " << fileSystem;
    EXPECT_EQ(TargetRefusal(target, 8 * FourGiB), "");
    EXPECT_EQ(TargetRefusal(target, -1), "");
    EXPECT_FALSE(std::filesystem::exists(test::ToPath(target))) << "nothing was created";
}

TEST(FileSystemName, NothingWithoutADrive)
{
    EXPECT_EQ(platform::FileSystemName(""), "");
    EXPECT_EQ(platform::FileSystemName(test::IsWindows() ? "1:" : "/no/such/folder"), "");
}

} // namespace
} // namespace splicora
