// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_helpers.h"
#include "io_outcome.h"
#include "platform.h"
#include "test_support.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace splicora
{
namespace
{

namespace fs = std::filesystem;
using test::TempDir;

// Symbolic links need privileges on Windows; those cases run where links can be made.
bool MakeFolderLink(const fs::path& Target, const fs::path& Link)
{
    // Failure comes back through the error code instead of an exception, so a test can skip its
    // link cases where links cannot be made.
    std::error_code error;
    fs::create_directory_symlink(Target, Link, error);
    return !error;
}

// A minimal little-endian ELF file whose only content is the version block, in either class.
test::Bytes MakeElfWithVersion(bool Is64, std::uint32_t VersionMS, std::uint32_t VersionLS,
                               std::uint32_t Mask, std::uint32_t Flags,
                               const std::string& SectionName = "splicora_version")
{
    // Sizes follow the ELF standard for each class: address-wide fields take 8 or 4 bytes, the
    // file header 64 or 52 bytes, and a section header 64 or 40.
    const std::size_t width = Is64 ? 8 : 4;
    const std::size_t headerSize = Is64 ? 64 : 52;
    const std::size_t entrySize = Is64 ? 64 : 40;
    // The section-name table holds an empty name at 0, ".shstrtab" at 1 and the given name at 11
    // (1 + 9 + a NUL); the two section headers below store these indexes. With the default name
    // the table is 28 bytes.
    const std::string names = std::string(1, '\0') + ".shstrtab" + '\0' + SectionName + '\0';
    const std::size_t namesOffset = headerSize;
    // The layout is header, names, version block, then section table. For the 32-bit class with
    // the default name that puts them at 0, 52, 80 and 132, in a 252-byte file.
    const std::size_t blockOffset = namesOffset + names.size();
    // The block is 13 words of 4 bytes, 52 bytes in all.
    const std::size_t tableOffset = blockOffset + 52;
    // There are three section headers, and entry 0 stays all zero as the standard's null section.
    test::Bytes file(tableOffset + 3 * entrySize, 0);
    // Writes Value little-endian in Width bytes, the byte order that the header's data field
    // declares.
    const auto put = [&](std::size_t Offset, std::uint64_t Value, std::size_t Width) {
        for (std::size_t i = 0; i < Width; ++i)
            file[Offset + i] = static_cast<std::uint8_t>(Value >> (8 * i));
    };
    // These are the identification bytes: the magic, the class (2 for 64-bit, 1 for 32-bit),
    // little-endian data and format version 1.
    file[0] = 0x7F, file[1] = 'E', file[2] = 'L', file[3] = 'F';
    file[4] = Is64 ? 2 : 1, file[5] = 1, file[6] = 1;
    // These set the section table offset, entry size, entry count and the index of the name table
    // (1); no program headers are written.
    put(Is64 ? 40 : 32, tableOffset, width);
    put(Is64 ? 58 : 46, entrySize, 2);
    put(Is64 ? 60 : 48, 3, 2);
    put(Is64 ? 62 : 50, 1, 2);
    std::copy(names.begin(), names.end(), file.begin() + static_cast<std::ptrdiff_t>(namesOffset));
    // The version pair appears twice, followed by the mask and the flags; the tests expect only
    // the flags that the mask lets through.
    const std::uint32_t block[13] = {0xFEEF04BD, 0x10000, VersionMS, VersionLS, VersionMS, VersionLS, Mask,
                                     Flags,      0,       1,         0,         0,         0};
    for (std::size_t i = 0; i < 13; ++i)
        put(blockOffset + 4 * i, block[i], 4);
    // Fills one section header with its name index, its type, and the file offset and size of its
    // content, at the field offsets of the class.
    const auto section = [&](std::size_t Index, std::uint32_t Name, std::uint32_t Type, std::size_t Offset,
                             std::size_t Size) {
        const std::size_t at = tableOffset + Index * entrySize;
        put(at, Name, 4);
        put(at + 4, Type, 4);
        put(at + (Is64 ? 24 : 16), Offset, width);
        put(at + (Is64 ? 32 : 20), Size, width);
    };
    // Entry 1 is the string table (type 3) named ".shstrtab"; entry 2 holds the block (type 1)
    // under the name at index 11.
    section(1, 1, 3, namesOffset, names.size());
    section(2, 11, 1, blockOffset, 52);
    return file;
}

// A dot-prefixed file and an empty file are sized like any other. A missing file, a path through a
// missing folder and the empty path all give -1.
TEST(GetFileSize64, SizeFromTheDirectoryEntry)
{
    TempDir dir;
    test::WriteBytes(dir.File("a.vob"), test::Pattern(1234, 1));
    test::WriteBytes(dir.File(".hidden.vob"), test::Pattern(77, 2));
    test::WriteBytes(dir.File("empty.vob"), {});
    const struct {
        std::string Path;
        std::int64_t Size;
    } cases[] = {
        {dir.File("a.vob"), 1234},     {dir.File(".hidden.vob"), 77},   {dir.File("empty.vob"), 0},
        {dir.File("missing.vob"), -1}, {dir.File("missing/a.vob"), -1}, {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFileSize64(c.Path), c.Size) << c.Path;
}

TEST(GetFileSize64, SparseFileBeyondFourGiB)
{
    TempDir dir;
    // 5 GiB + 3 = 5368709123 bytes, more than 32 bits can hold; resize_file extends the file
    // without writing its bytes.
    const std::uint64_t size = (std::uint64_t{5} << 30) + 3;
    test::WriteBytes(dir.File("big.vob"), {});
    fs::resize_file(dir.Path() / "big.vob", size);
    EXPECT_EQ(GetFileSize64(dir.File("big.vob")), static_cast<std::int64_t>(size));
}

TEST(GetFileSize64, LinkGivesTheSizeOfItsTarget)
{
    TempDir dir;
    test::WriteBytes(dir.File("a.vob"), test::Pattern(4000, 1));
    std::error_code error;
    fs::create_symlink(dir.Path() / "a.vob", dir.Path() / "link.vob", error);
    if (error)
        GTEST_SKIP() << "no symbolic links here";
    EXPECT_EQ(GetFileSize64(dir.File("link.vob")), 4000);
    // With the target gone the link dangles, so -1 here shows the size comes from what the link
    // leads to, not from the link itself.
    fs::remove(dir.Path() / "a.vob");
    EXPECT_EQ(GetFileSize64(dir.File("link.vob")), -1);
}

TEST(Platform, LastWriteYearFollowsLinksAndIsEmptyForNothing)
{
    TempDir dir;
    test::WriteBytes(dir.File("a.vob"), test::Pattern(10, 1));
    const fs::path file = dir.Path() / "a.vob";
    // The file is back-dated by 3 × 365 days; leap days and where today falls in the year can
    // shift the year by one, hence the tolerance of 1 below.
    fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(24 * 365 * 3));
    const auto year = platform::LastWriteYear(dir.File("a.vob"));
    ASSERT_TRUE(year.has_value());
    EXPECT_NEAR(*year, platform::CurrentYear() - 3, 1);
    std::error_code error;
    fs::create_symlink(file, dir.Path() / "link.vob", error);
    if (!error) {
        EXPECT_EQ(platform::LastWriteYear(dir.File("link.vob")), year);
    }
    EXPECT_EQ(platform::LastWriteYear(dir.File("missing.vob")), std::nullopt);
    EXPECT_EQ(platform::LastWriteYear(""), std::nullopt);
}

TEST(GetDiskFree, KnownForAFolderAndUnknownForNothing)
{
    TempDir dir;
    // A missing folder and the empty path both give -1.
    EXPECT_GT(GetDiskFree(test::PathText(dir.Path())), 0);
    EXPECT_EQ(GetDiskFree(dir.File("missing/folder")), -1);
    EXPECT_EQ(GetDiskFree(""), -1);
}

TEST(TargetDrive, PosixOnlyMountPointHoldingTheTarget)
{
    if (test::IsWindows())
        GTEST_SKIP() << "drive letters and shares there";
    TempDir dir;
    fs::create_directories(dir.Path() / "sub");
    const auto deviceOf = [](const fs::path& Path) {
        // The volume number that IdentityOf returns tells which file system a path lies on.
        return platform::IdentityOf(test::PathText(Path))->Volume;
    };
    // The comparison uses the canonical folder, since the temporary folder's path may run through
    // links.
    const fs::path canonical = fs::canonical(dir.Path());
    const std::string targets[] = {
        test::PathText(dir.Path() / "sub" / "target.mpg"),
        // The target need not exist, nor the folders on its way.
        test::PathText(dir.Path() / "not" / "yet" / "target.mpg"),
    };
    for (const auto& target : targets) {
        const std::string drive = TargetDrive(target);
        ASSERT_FALSE(drive.empty()) << target;
        const fs::path mount = test::ToPath(drive);
        // An ancestor of the folder on the same file system, whose parent lies on another (or is "/").
        EXPECT_EQ(canonical.string().rfind(mount.string(), 0), 0u) << drive;
        EXPECT_EQ(deviceOf(mount), deviceOf(canonical)) << drive;
        // The root has no parent on another file system to compare with.
        if (mount != mount.root_path()) {
            EXPECT_NE(deviceOf(mount.parent_path()), deviceOf(mount)) << drive;
        }
        EXPECT_GT(GetDiskFree(drive), 0) << drive;
    }
    // /proc is a file system of its own: its mount point is itself.
    if (fs::exists("/proc/self")) {
        EXPECT_EQ(TargetDrive("/proc/self/x"), "/proc");
    }
}

TEST(TargetDrive, PosixOnlyRelativePathIsTakenFromTheCurrentFolder)
{
    if (test::IsWindows())
        GTEST_SKIP() << "drive letters and shares there";
    // A relative target must give the same drive as the same name placed under the current folder.
    EXPECT_EQ(TargetDrive("target.mpg"), TargetDrive(test::PathText(fs::current_path() / "target.mpg")));
}

TEST(TargetDrive, PosixOnlyDanglingLinkCountsWhereTheFileWillBeCreated)
{
    if (test::IsWindows() || !fs::exists("/proc/self"))
        GTEST_SKIP() << "needs /proc, a file system of its own";
    TempDir dir;
    // Creating through a link that leads nowhere makes the file it names, on another file system.
    fs::create_symlink("/proc/splicora-missing/target.mpg", dir.Path() / "far.mpg");
    // near.mpg is a relative link to far.mpg, so TargetDrive must follow a chain of two links.
    fs::create_symlink("far.mpg", dir.Path() / "near.mpg");
    EXPECT_EQ(TargetDrive(dir.File("far.mpg")), "/proc");
    EXPECT_EQ(TargetDrive(dir.File("near.mpg")), "/proc");
    // A link that leads back to itself lands nowhere better than its own folder.
    fs::create_symlink("loop.mpg", dir.Path() / "loop.mpg");
    // plain.mpg is never created, so its drive is the folder's own drive.
    EXPECT_EQ(TargetDrive(dir.File("loop.mpg")), TargetDrive(dir.File("plain.mpg")));
}

TEST(ForceDeleteFile, RemovesReadOnlyFiles)
{
    TempDir dir;
    test::WriteBytes(dir.File("ro.vob"), {1, 2});
    // Only the owner's read bit is left, with no write bit.
    fs::permissions(dir.Path() / "ro.vob", fs::perms::owner_read);
    EXPECT_EQ(ForceDeleteFile(dir.File("ro.vob")), IoCode::None);
    EXPECT_FALSE(fs::exists(dir.Path() / "ro.vob"));
}

TEST(ForceDeleteFile, MissingFileGivesTheDeleteError)
{
    TempDir dir;
    // The code is the one the failed delete itself gives.
    EXPECT_EQ(ForceDeleteFile(dir.File("missing.vob")), IoCode::FileNotFound);
}

TEST(ForceDeleteFile, NeverRemovesAFolder)
{
    TempDir dir;
    fs::create_directories(dir.Path() / "folder");
    test::WriteBytes(dir.File("folder/inside.vob"), {1});
    fs::create_directories(dir.Path() / "empty");
    // A folder with content and an empty folder are both refused, and both stay.
    EXPECT_NE(ForceDeleteFile(dir.File("folder")), IoCode::None);
    EXPECT_NE(ForceDeleteFile(dir.File("empty")), IoCode::None);
    EXPECT_TRUE(fs::exists(dir.Path() / "folder" / "inside.vob"));
    EXPECT_TRUE(fs::exists(dir.Path() / "empty"));
}

TEST(ForceDeleteFile, LinkToFolderGoesAndTheFolderStaysUntouched)
{
    TempDir dir;
    fs::create_directories(dir.Path() / "target");
    test::WriteBytes(dir.File("target/inside.vob"), {1});
    // The target is made read-and-enter only; the mode check below shows that deleting the link
    // changed no permission of the folder it leads to.
    fs::permissions(dir.Path() / "target", fs::perms::owner_read | fs::perms::owner_exec);
    const auto modeBefore = fs::status(dir.Path() / "target").permissions();
    if (!MakeFolderLink(dir.Path() / "target", dir.Path() / "link"))
        GTEST_SKIP() << "no symbolic links here";

    EXPECT_EQ(ForceDeleteFile(dir.File("link")), IoCode::None);
    // symlink_status looks at the link itself, so this passes only once the link entry is gone,
    // not merely when its target is unreachable.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.Path() / "link")));
    EXPECT_TRUE(fs::exists(dir.Path() / "target" / "inside.vob"));
    EXPECT_EQ(fs::status(dir.Path() / "target").permissions(), modeBefore);
    // Write permission is given back so the folder's content can be removed afterwards.
    fs::permissions(dir.Path() / "target", fs::perms::owner_all);
}

TEST(ReadFileVersion, OwnExecutableCarriesTheProgramVersion)
{
    const FileVersion version = ReadFileVersion(platform::ExecutablePath());
    EXPECT_EQ(version.Text, "1.0.0.0");
    EXPECT_EQ(version.Flags, 0u);
    EXPECT_EQ(GetFileVersionText(platform::ExecutablePath()), "1.0.0.0");
    EXPECT_EQ(ShortVersion(GetFileVersionText(platform::ExecutablePath())), "1.0");
}

TEST(ReadFileVersion, PosixOnlyBothElfClassesFullWordsAndMaskedFlags)
{
    if (test::IsWindows())
        GTEST_SKIP() << "version resources there";
    TempDir dir;
    // Each 32-bit word gives two numbers, high 16 bits first: 0x00010001 and 0x00030007 read as
    // 1.1.3.7. The expected flags are Flags & Mask, so 0x03 & 0x01 = 1.
    const struct {
        bool Is64;
        std::uint32_t MS, LS, Mask, Flags;
        const char* Text;
        std::uint32_t ExpectedFlags;
    } cases[] = {
        {true, 0x00010001, 0x00030007, 0x3F, 0x00, "1.1.3.7", 0},
        {false, 0x00010001, 0x00030007, 0x3F, 0x00, "1.1.3.7", 0},
        {true, 0xFFFF0000, 0x0000FFFF, 0x3F, 0x03, "65535.0.0.65535", 3},
        {false, 0x000A0014, 0x001E0028, 0x01, 0x03, "10.20.30.40", 1},
    };
    for (const auto& c : cases) {
        // The same file is overwritten for each case.
        test::WriteBytes(dir.File("made.elf"), MakeElfWithVersion(c.Is64, c.MS, c.LS, c.Mask, c.Flags));
        const FileVersion version = ReadFileVersion(dir.File("made.elf"));
        EXPECT_EQ(version.Text, c.Text);
        EXPECT_EQ(version.Flags, c.ExpectedFlags) << c.Text;
    }
    // The same block under another section name is not ours.
    test::WriteBytes(dir.File("other.elf"), MakeElfWithVersion(true, 0x10001, 0, 0x3F, 0, "splicora_versio"));
    // A name one letter short must not match, so the section is found only by its whole name.
    EXPECT_EQ(GetFileVersionText(dir.File("other.elf")), "");
}

TEST(ReadFileVersion, FilesWithoutABlockGiveNothing)
{
    TempDir dir;
    test::WriteBytes(dir.File("text.txt"), {'h', 'e', 'l', 'l', 'o'});
    // The executable cut in half has lost the section table (at the end of an ELF file) that leads to
    // the block; an executable of Windows may keep its resources there.
    const test::Bytes self = test::ReadBytes(platform::ExecutablePath());
    test::WriteBytes(dir.File("cut.exe"), test::Bytes(self.begin(), self.begin() + self.size() / 2));
    // These 64 bytes are no more than the header of a 64-bit ELF file.
    test::WriteBytes(dir.File("head.exe"), test::Bytes(self.begin(), self.begin() + 64));
    // A missing file, a folder and the empty path must also give empty text and zero flags.
    std::vector<std::string> paths = {dir.File("text.txt"), dir.File("head.exe"), dir.File("missing.exe"),
                                      test::PathText(dir.Path()), ""};
    if (!test::IsWindows())
        paths.push_back(dir.File("cut.exe"));
    for (const auto& path : paths) {
        const FileVersion version = ReadFileVersion(path);
        EXPECT_EQ(version.Flags, 0u) << path;
        EXPECT_EQ(version.Text, "") << path;
    }
}

TEST(ShortVersion, EverythingBeforeTheSecondDot)
{
    // The text is cut at the second dot and left whole when there is none: "1..2" ends before
    // index 2, giving "1.", and ".5.6" keeps its leading dot.
    const struct {
        const char* Version;
        const char* Short;
    } cases[] = {
        {"1.1.3.7", "1.1"}, {"10.20.30", "10.20"}, {"1.2", "1.2"}, {"7", "7"},
        {"", ""},           {"1.", "1."},          {"1..2", "1."}, {".5.6", ".5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortVersion(c.Version), c.Short) << c.Version;
}

TEST(TrimBlanks, ControlCharactersAndSpacesAtBothEnds)
{
    // Tabs, line breaks, spaces and \x01 are all trimmed, while the space inside stays.
    EXPECT_EQ(TrimBlanks(" \t\r\n x y \x01"), "x y");
    EXPECT_EQ(TrimBlanks(" \t "), "");
    // Bytes above 127, here the two bytes of one UTF-8 character, are not treated as blanks.
    EXPECT_EQ(TrimBlanks("\xC3\xA9"), "\xC3\xA9");
}

// Child processes of this one, read from /proc: a launcher left unreaped would show here.
std::vector<std::string> OwnChildren()
{
    std::vector<std::string> children;
    // /proc/self reads as this process's id, which is the parent field that its children carry.
    const std::string self = fs::read_symlink("/proc/self").string();
    for (const auto& entry : fs::directory_iterator("/proc")) {
        // Entries that are not processes have no stat file, so the read below fails for them and
        // they are skipped.
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        // The command name sits in parentheses and may itself hold spaces or ')', so fields are
        // read after the last ')': first the state, then the parent's id.
        if (!std::getline(in, stat) || stat.rfind(')') == std::string::npos)
            continue;
        std::istringstream fields(stat.substr(stat.rfind(')') + 1));
        std::string state, parent;
        fields >> state >> parent;
        if (parent == self)
            children.push_back(entry.path().filename().string() + " " + state);
    }
    return children;
}

// Children still there once a launcher has had time to end and be reaped; none, normally.
std::vector<std::string> OwnChildrenOnceSettled()
{
    std::vector<std::string> children = OwnChildren();
    // Polls every 10 ms for at most 500 tries, about 5 s, and stops as soon as no child is left.
    for (int attempt = 0; attempt < 500 && !children.empty(); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        children = OwnChildren();
    }
    return children;
}

// A stand-in for xdg-open on PATH that logs each call: the argument count, then the argument.
// It also notes which process started it.
class FakeLauncher
{
public:
    // An unset PATH is saved as empty and is later restored as an empty value.
    FakeLauncher() : oldPath(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        test::WriteBytes(dir.File("xdg-open"), {});
        // The script appends its parent's id to "parents", then writes the argument count and the
        // first argument to the log, one line each.
        std::ofstream(dir.Path() / "xdg-open") << "#!/bin/sh\necho \"$PPID\" >> '" << dir.File("parents")
                                               << "'\nprintf '%s\\n' \"$#\" \"$1\" >> '" << Log() << "'\n";
        // Gives the owner read, write and execute, so the script can run.
        fs::permissions(dir.Path() / "xdg-open", fs::perms::owner_all);
        // PATH is replaced as a whole, so only this folder's xdg-open can be found.
        test::SetEnvironment("PATH", test::PathText(dir.Path()));
    }
    // The destructor body runs before the members are destroyed, so PATH is restored before the
    // folder goes.
    ~FakeLauncher() { test::SetEnvironment("PATH", oldPath); }

    std::string Log() const { return dir.File("log"); }
    // Waits until the launcher has logged Calls calls (it runs on its own); their lines.
    std::vector<std::string> WaitForCalls(std::size_t Calls) const
    {
        std::vector<std::string> lines;
        // Each call logs two lines. The wait ends at 2 × Calls lines or after 1000 tries of 10 ms,
        // and returns whatever was logged by then.
        for (int attempt = 0; attempt < 1000 && lines.size() < 2 * Calls; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            lines = LinesOf(Log());
        }
        return lines;
    }
    // The process id of each call's parent.
    std::vector<std::string> Parents() const { return LinesOf(dir.File("parents")); }
    const TempDir& Dir() const { return dir; }

private:
    static std::vector<std::string> LinesOf(const std::string& Path)
    {
        std::vector<std::string> lines;
        // A file not yet written gives no lines.
        std::ifstream in(test::ToPath(Path));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    TempDir dir;
    std::string oldPath;
};

TEST(ShellOpen, PosixOnlyTargetReachesTheLauncherAsOneWordAndNothingIsLeftBehind)
{
    if (test::IsWindows())
        GTEST_SKIP() << "the shell of the desktop there";
    FakeLauncher launcher;
    const std::string marker = launcher.Dir().File("ran");
    // The target holds spaces, a semicolon, $(...) and backticks; passed through a shell, these
    // would create the marker or split the text into more arguments.
    const std::string target =
        "https://example.org/a b; touch '" + marker + "' $(touch '" + marker + "') `touch x`";

    EXPECT_TRUE(ShellOpen(target));
    // The launcher must get exactly one argument, equal to the whole target.
    EXPECT_EQ(launcher.WaitForCalls(1), (std::vector<std::string>{"1", target}));
    EXPECT_FALSE(fs::exists(test::ToPath(marker)));
    // Started by this process itself, not by a copy of it forked in between.
    EXPECT_EQ(launcher.Parents(), std::vector<std::string>{fs::read_symlink("/proc/self").string()});
    // No child may be left behind, not even an unreaped one.
    EXPECT_EQ(OwnChildrenOnceSettled(), std::vector<std::string>{});
}

TEST(OpenLink, PosixOnlyBlankTargetNeverReachesTheLauncher)
{
    if (test::IsWindows())
        GTEST_SKIP() << "the shell of the desktop there";
    FakeLauncher launcher;
    EXPECT_FALSE(OpenLink(""));
    EXPECT_FALSE(OpenLink(" \t\r\n"));
    // The blanks around a link travel with it.
    EXPECT_TRUE(OpenLink("  mailto:someone@example.org "));
    // Trimming only decides whether a link is blank; the launcher gets the link exactly as given.
    EXPECT_EQ(launcher.WaitForCalls(1), (std::vector<std::string>{"1", "  mailto:someone@example.org "}));
}

TEST(ShellOpen, PosixOnlyMissingLauncherIsAFailure)
{
    if (test::IsWindows())
        GTEST_SKIP() << "the shell of the desktop there";
    FakeLauncher launcher;
    fs::remove(launcher.Dir().Path() / "xdg-open");
    // With no launcher on PATH, both calls report failure.
    EXPECT_FALSE(ShellOpen("https://example.org"));
    EXPECT_FALSE(OpenLink("https://example.org"));
    // Checked at once, without the settling wait.
    EXPECT_EQ(OwnChildren(), std::vector<std::string>{});
}

TEST(Platform, DirectoryEntriesIncludeHiddenOnesAndLinkedFolders)
{
    TempDir dir;
    test::WriteBytes(dir.File(".hidden"), {});
    test::WriteBytes(dir.File("plain"), {});
    fs::create_directories(dir.Path() / "sub");
    const bool linked = MakeFolderLink(dir.Path() / "sub", dir.Path() / "link");
    // The folder is passed with its trailing delimiter.
    const std::string folder = test::PathText(dir.Path()) + platform::PathDelimiter();
    const auto entries = platform::ReadDirectoryEntries(folder);
    ASSERT_TRUE(entries.has_value());
    std::map<std::string, std::string> seen;
    for (const auto& e : *entries)
        seen[e.Name] = e.IsDirectory ? "folder" : e.IsFile ? "file" : "other";
    EXPECT_EQ(seen.at(".hidden"), "file");
    EXPECT_EQ(seen.at("plain"), "file");
    EXPECT_EQ(seen.at("sub"), "folder");
    if (linked) {
        EXPECT_EQ(seen.at("link"), "folder");
    }
    // A missing folder gives no list at all, not an empty one.
    EXPECT_FALSE(platform::ReadDirectoryEntries(folder + "missing" + platform::PathDelimiter()).has_value());
}

TEST(Platform, IdentitySameThroughLinksAndOtherSpellings)
{
    TempDir dir;
    fs::create_directories(dir.Path() / "sub");
    const auto direct = platform::IdentityOf(test::PathText(dir.Path() / "sub"));
    ASSERT_TRUE(direct.has_value());
    // A path through ".." and, where links can be made, a folder link must both give the folder's
    // own identity.
    EXPECT_EQ(platform::IdentityOf(test::PathText(dir.Path() / "sub" / ".." / "sub")), direct);
    if (MakeFolderLink(dir.Path() / "sub", dir.Path() / "link")) {
        EXPECT_EQ(platform::IdentityOf(test::PathText(dir.Path() / "link")), direct);
    }
    // The parent folder has a different identity, and a missing path has none.
    EXPECT_NE(platform::IdentityOf(test::PathText(dir.Path())), direct);
    EXPECT_FALSE(platform::IdentityOf(dir.File("missing")).has_value());
}

TEST(Platform, KindOfPathFollowsLinksAndCountsTheUnreachableAsMissing)
{
    using platform::PathKind;
    TempDir dir;
    test::WriteBytes(dir.File("plain"), {});
    fs::create_directories(dir.Path() / "sub");
    const std::string sub = test::PathText(dir.Path() / "sub");
    // A regular file is reported as Other; Folder and Missing are the other kinds this test
    // checks.
    EXPECT_EQ(platform::KindOfPath(dir.File("plain")), PathKind::Other);
    EXPECT_EQ(platform::KindOfPath(sub), PathKind::Folder);
    // A trailing delimiter does not change the kind.
    EXPECT_EQ(platform::KindOfPath(sub + platform::PathDelimiter()), PathKind::Folder);
    EXPECT_EQ(platform::KindOfPath(dir.File("missing")), PathKind::Missing);
    EXPECT_EQ(platform::KindOfPath(""), PathKind::Missing);
    if (MakeFolderLink(dir.Path() / "sub", dir.Path() / "link")) {
        EXPECT_EQ(platform::KindOfPath(dir.File("link")), PathKind::Folder);
    }
    std::error_code noLinks;
    fs::create_symlink(dir.Path() / "gone", dir.Path() / "dangling", noLinks);
    // A dangling link counts as missing; this is checked only off Windows.
    if (!noLinks && !test::IsWindows()) {
        EXPECT_EQ(platform::KindOfPath(dir.File("dangling")), PathKind::Missing);
    }
}

} // namespace
} // namespace splicora
