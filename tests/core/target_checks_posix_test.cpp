// SPDX-License-Identifier: GPL-3.0-or-later
// Targets on POSIX that no join can fill: devices, and file systems whose files stop short of the
// join. Both are refused before anything is opened.
#include "box_recorder.h"
#include "child_process_posix.h"
#include "merge_engine.h"
#include "messages.h"
#include "platform.h"
#include "target_checks.h"
#include "test_support.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace splicora
{
namespace
{

namespace fs = std::filesystem;
using test::TempDir;

const std::string DeviceRefused = std::string("error ") + english::TargetIsDevice + "\n";

// A private device node; false where this process may not make one (not root, or a container).
bool MakeNode(const std::string& Path, mode_t Kind, unsigned Major, unsigned Minor)
{
    return mknod(Path.c_str(), Kind | 0600, makedev(Major, Minor)) == 0;
}

TEST(DeviceTarget, CharacterAndBlockDevicesAreDevicesWhateverLeadsToThem)
{
    TempDir dir;
    test::WriteBytes(dir.File("file.mpg"), {1, 2, 3});
    fs::create_directory(dir.Path() / "folder");
    ASSERT_EQ(mkfifo(dir.File("pipe.mpg").c_str(), 0600), 0) << std::strerror(errno);
    fs::create_symlink("/dev/null", dir.Path() / "null-link.mpg");
    fs::create_symlink("file.mpg", dir.Path() / "file-link.mpg");
    fs::create_symlink("missing.mpg", dir.Path() / "dangling.mpg");

    std::vector<std::string> devices = {"/dev/null", "/dev/zero", dir.File("null-link.mpg")};
    for (const char* disk : {"/dev/loop0", "/dev/sda", "/dev/vda", "/dev/nvme0n1"})
        if (fs::is_block_file(disk))
            devices.push_back(disk);
    // 240 is a major number for local use: no driver answers there, so nothing can be written.
    if (MakeNode(dir.File("block.mpg"), S_IFBLK, 240, 0) && MakeNode(dir.File("char.mpg"), S_IFCHR, 1, 3)) {
        devices.push_back(dir.File("block.mpg"));
        devices.push_back(dir.File("char.mpg"));
    }
    for (const auto& device : devices)
        EXPECT_TRUE(platform::NamesDevice(device)) << device;
    for (const char* name :
         {"file.mpg", "folder", "pipe.mpg", "file-link.mpg", "dangling.mpg", "missing.mpg"})
        EXPECT_FALSE(platform::NamesDevice(dir.File(name))) << name;
}

TEST(DeviceTarget, MergeRefusesADeviceAndLeavesItsNode)
{
    TempDir dir;
    const std::string source = dir.File("a.vob");
    test::WriteBytes(source, test::Pattern(1 << 20, 1));
    fs::create_symlink("/dev/null", dir.Path() / "null-link.mpg");
    std::vector<std::string> targets = {"/dev/null", dir.File("null-link.mpg")};
    // A private node behaves as the system's own would, and a test may lose it.
    if (MakeNode(dir.File("block.mpg"), S_IFBLK, 240, 0) && MakeNode(dir.File("char.mpg"), S_IFCHR, 1, 3)) {
        targets.push_back(dir.File("block.mpg"));
        targets.push_back(dir.File("char.mpg"));
    } else {
        std::cout << "[  NOTE    ] no private device nodes here (mknod refused): /dev/null alone\n";
    }
    for (const auto& target : targets) {
        EXPECT_EQ(test::RunInChild([&] {
                      return test::BoxesOfMerge({WholeFileSources({source}), target, false});
                  }),
                  DeviceRefused)
            << target;
        EXPECT_TRUE(fs::exists(fs::symlink_status(target))) << target << " is still there";
    }
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "null-link.mpg"));
    if (fs::exists(dir.Path() / "block.mpg")) {
        EXPECT_TRUE(fs::is_block_file(dir.Path() / "block.mpg"));
        EXPECT_TRUE(fs::is_character_file(dir.Path() / "char.mpg"));
    }
}

// The type /proc/self/mounts lists for the file system mounted at Folder; empty when none is.
std::string MountedType(const std::string& Folder)
{
    std::ifstream mounts("/proc/self/mounts");
    std::string line;
    std::string type;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string source, point, kind;
        // The last mount on a folder is the one in use.
        if (fields >> source >> point >> kind && point == Folder)
            type = kind;
    }
    return type;
}

TEST(FileSystemName, PosixOnlyTheKernelsTypeOfTheTargetsFileSystem)
{
    TempDir dir;
    const std::string drive = TargetDrive(dir.File("join.mpg"));
    std::string listed = MountedType(drive);
    // ext2, ext3 and ext4 share one magic number.
    if (listed == "ext2" || listed == "ext3")
        listed = "ext4";
    if (listed == "msdos")
        listed = "vfat";
    for (const char* known : {"ext4", "xfs", "btrfs", "tmpfs", "overlay", "vfat", "exfat", "f2fs", "zfs"})
        if (listed == known) {
            EXPECT_EQ(platform::FileSystemName(drive), listed) << drive;
            return;
        }
    GTEST_SKIP() << "the temporary folder is on " << (listed.empty() ? "an unlisted file system" : listed);
}

// A FAT32 image mounted for one test through a loop device, unmounted at the end. Why can't say
// what this system lacks for it.
class MountedFat32
{
public:
    explicit MountedFat32(const TempDir& Dir) : image(Dir.File("fat32.img")), mount(Dir.File("mnt"))
    {
        if (geteuid() != 0) {
            Why = "mounting an image needs root";
            return;
        }
        std::ifstream kinds("/proc/filesystems");
        const std::string known((std::istreambuf_iterator<char>(kinds)), std::istreambuf_iterator<char>());
        if (known.find("\tvfat\n") == std::string::npos) {
            Why = "this kernel has no vfat driver (not in /proc/filesystems)";
            return;
        }
        if (std::system("command -v mkfs.vfat >/dev/null 2>&1") != 0) {
            Why = "no mkfs.vfat (dosfstools) to make the image";
            return;
        }
        fs::create_directory(mount);
        test::WriteBytes(image, {});
        fs::resize_file(image, 64 << 20);
        // 512-byte clusters: enough of them for FAT32 on 64 MiB.
        if (std::system(("mkfs.vfat -F 32 -s 1 '" + image + "' >/dev/null 2>&1").c_str()) != 0) {
            Why = "mkfs.vfat failed";
            return;
        }
        if (std::system(("mount -t vfat -o loop '" + image + "' '" + mount + "' 2>/dev/null").c_str()) != 0) {
            Why = "mounting the image through a loop device failed";
            return;
        }
        mounted = true;
    }
    ~MountedFat32()
    {
        if (mounted)
            std::system(("umount '" + mount + "'").c_str());
    }
    MountedFat32(const MountedFat32&) = delete;
    MountedFat32& operator=(const MountedFat32&) = delete;

    const std::string& Folder() const { return mount; }
    std::string Why;

private:
    std::string image;
    std::string mount;
    bool mounted = false;
};

TEST(FileSystemLimit, PosixOnlyRealFat32RefusesAJoinOfFourGibibytes)
{
    TempDir dir;
    const MountedFat32 fat(dir);
    if (!fat.Why.empty())
        GTEST_SKIP() << fat.Why;
    const std::string target = fat.Folder() + "/join.mpg";
    const std::string drive = TargetDrive(target);
    EXPECT_EQ(drive, fat.Folder());
    EXPECT_EQ(platform::FileSystemName(drive), "vfat");

    // Sparse sources: their sizes cost nothing. Together they make 4 GiB exactly.
    constexpr std::uintmax_t GiB = std::uintmax_t{1} << 30;
    const std::string first = dir.File("a.vob");
    const std::string second = dir.File("b.vob");
    test::WriteBytes(first, {});
    test::WriteBytes(second, {});
    fs::resize_file(first, 3 * GiB);
    fs::resize_file(second, GiB);
    EXPECT_EQ(test::BoxesOfMerge({WholeFileSources({first, second}), target, false}),
              "error " + TooLargeForFileSystemText(drive, "vfat", 4 * GiB) + "\n");
    EXPECT_FALSE(fs::exists(target)) << "nothing was created";

    // One byte less passes this check; the small image then brings the free-space question (No).
    fs::resize_file(second, GiB - 1);
    EXPECT_EQ(test::BoxesOfMerge({WholeFileSources({first, second}), target, false}),
              "question Not enough free space on disk \"" + drive + "\"\n");
    EXPECT_FALSE(fs::exists(target));
}

} // namespace
} // namespace splicora
