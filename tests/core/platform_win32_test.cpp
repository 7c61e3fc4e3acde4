// SPDX-License-Identifier: GPL-3.0-or-later
// Cases that only the Win32 layer has: attributes, share modes, drive letters, the version
// resource, UTF-16 names and the system language. The POSIX build runs none of them.
#include "box_recorder.h"
#include "file_helpers.h"
#include "file_io.h"
#include "folder_scan.h"
#include "io_outcome.h"
#include "platform.h"
#include "probe.h"
#include "quantity_texts.h"
#include "splicora_version.h"
#include "test_support.h"
#include "translations.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <string>

#ifdef _WIN32
#include "platform_win32.h"
#include "wide_text_win32.h"

#include <windows.h>

namespace splicora
{
namespace
{

namespace fs = std::filesystem;
using test::Bytes;
using test::IoCodeOf;
using test::TempDir;
using win32::Narrow;

DWORD AttributesOf(const std::string& Path)
{
    return GetFileAttributesW(test::ToPath(Path).c_str());
}

void SetAttributes(const std::string& Path, DWORD Attributes)
{
    ASSERT_TRUE(SetFileAttributesW(test::ToPath(Path).c_str(), Attributes)) << Path;
}

TEST(Win32GetFileSize64, HiddenSystemAndReadOnlyEntriesAreAdmitted)
{
    TempDir dir;
    const DWORD kinds[] = {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM,
                           FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY};
    std::size_t size = 10;
    for (const DWORD kind : kinds) {
        const std::string path = dir.File("file" + std::to_string(size) + ".vob");
        test::WriteBytes(path, test::Pattern(size, 1));
        SetAttributes(path, kind);
        EXPECT_EQ(GetFileSize64(path), static_cast<std::int64_t>(size)) << kind;
        SetAttributes(path, FILE_ATTRIBUTE_NORMAL);
        size *= 10;
    }
    // The record is read without opening the file: one held open without sharing gives its size.
    const std::string busy = dir.File("file10.vob");
    const HANDLE held = CreateFileW(test::ToPath(busy).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize64(busy), 10);
    CloseHandle(held);
    EXPECT_EQ(GetFileSize64(dir.File("missing.vob")), -1);
}

// Wine makes no file links; what sizes one is the record's reparse bit, forged here over a real file.
TEST(Win32GetFileSize64, LinkRecordIsSizedByTheFileItLeadsTo)
{
    TempDir dir;
    const std::string path = dir.File("target.vob");
    test::WriteBytes(path, test::Pattern(1234, 7));
    WIN32_FILE_ATTRIBUTE_DATA record{};
    record.dwFileAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT;
    // An NTFS file link's own record: 0 bytes.
    EXPECT_EQ(win32::SizeFromRecord(win32::SystemPath(path), record), 1234);
    EXPECT_EQ(win32::SizeFromRecord(win32::SystemPath(dir.File("dangling.vob")), record), -1);
    // A plain record's size is taken as it is, and a folder link's too.
    record.dwFileAttributes = FILE_ATTRIBUTE_ARCHIVE;
    record.nFileSizeHigh = 1;
    record.nFileSizeLow = 5;
    EXPECT_EQ(win32::SizeFromRecord(win32::SystemPath(path), record), (std::int64_t{1} << 32) + 5);
    record.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    record.nFileSizeHigh = 0;
    record.nFileSizeLow = 0;
    EXPECT_EQ(win32::SizeFromRecord(win32::SystemPath(path), record), 0);
}

TEST(Win32TargetDrive, DriveLetterOrShareRoot)
{
    const struct {
        const char* Path;
        const char* Drive;
    } cases[] = {
        {"C:\\Videos\\all.vob", "C:"},
        {"d:all.vob", "d:"},
        {"Z:", "Z:"},
        // A share's root keeps its backslash: the volume query needs it.
        {"\\\\server\\share\\dir\\all.vob", "\\\\server\\share\\"},
        {"\\\\server\\share\\", "\\\\server\\share\\"},
        {"\\\\server\\share", "\\\\server\\share\\"},
        {"\\\\server", "\\\\server"},
        {"\\\\", "\\\\"},
        // Behind the long-path prefix: the drive's root, or the share's.
        {"\\\\?\\C:\\Videos\\all.vob", "C:\\"},
        {"\\\\?\\UNC\\server\\share\\all.vob", "\\\\server\\share\\"},
        // The device namespace spells the same files: a drive's root, or a volume's own root.
        {"\\\\.\\C:\\Videos\\all.vob", "C:\\"},
        {"\\\\.\\UNC\\server\\share\\all.vob", "\\\\server\\share\\"},
        {"\\\\?\\Volume{0a1b2c3d-0000-1111-2222-333344445555}\\dir\\all.vob",
         "\\\\?\\Volume{0a1b2c3d-0000-1111-2222-333344445555}\\"},
        {"\\\\?\\volume{0a1b2c3d-0000-1111-2222-333344445555}\\all.vob",
         "\\\\?\\volume{0a1b2c3d-0000-1111-2222-333344445555}\\"},
        {"\\\\.\\Volume{0a1b2c3d-0000-1111-2222-333344445555}\\all.vob",
         "\\\\?\\Volume{0a1b2c3d-0000-1111-2222-333344445555}\\"},
        {"\\\\?\\Volume{0a1b2c3d-0000-1111-2222-333344445555}",
         "\\\\?\\Volume{0a1b2c3d-0000-1111-2222-333344445555}\\"},
        {"\\Videos\\all.vob", ""},
        {"all.vob", ""},
        {"//server/share/all.vob", ""},
        {"", ""},
        // Counted in UTF-16 units: a non-ASCII letter before the colon is one character.
        {"\xC3\x84:\\x.vob", "\xC3\x84:"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TargetDrive(c.Path), c.Drive) << c.Path;
    const std::string temp = test::PathText(fs::temp_directory_path() / "x.vob");
    EXPECT_GT(GetDiskFree(TargetDrive(temp)), 0);
    EXPECT_GT(GetDiskFree(TargetDrive(Narrow(win32::SystemPath(temp)))), 0);
}

TEST(Win32NamesDevice, ReservedNamesInAnyCaseWithExtensionOrFolder)
{
    for (const char* device :
         {"NUL", "nul", "Con", "AUX", "PRN", "COM1", "com9", "LPT1", "lpt3.mpg", "aux.vob",
          "C:\\dir\\nul.mpg", "C:\\dir/NUL.tar.gz", "c:nul", "nul .vob", "nul:", "CONIN$", "CONOUT$",
          "COM\xC2\xB9", "\\\\.\\COM1", "\\\\.\\PhysicalDrive0",
          // A drive or a volume itself, not a file on it.
          "\\\\.\\C:", "\\\\.\\C:\\", "\\\\.\\Volume{0a1b2c3d-0000-1111-2222-333344445555}",
          "\\\\.\\Volume{0a1b2c3d-0000-1111-2222-333344445555}\\", "\\\\.\\CON", "\\\\.\\C:\\dir\\nul.mpg"})
        EXPECT_TRUE(platform::NamesDevice(device)) << device;
    for (const char* file : {"", "nullity.vob", "NULL", "con1.vob", "COM10", "LPT", "my nul.vob", "xaux.mpg",
                             "C:\\nul\\movie.vob", "C:\\dir\\nul.mpg\\x.vob", ".nul",
                             // Files spelled in the device namespace.
                             "\\\\.\\C:\\dir\\x.mpg", "\\\\.\\d:\\x.mpg", "\\\\.\\C:/dir/x.mpg",
                             "\\\\.\\Volume{0a1b2c3d-0000-1111-2222-333344445555}\\dir\\x.mpg",
                             "\\\\?\\Volume{0a1b2c3d-0000-1111-2222-333344445555}\\x.mpg"})
        EXPECT_FALSE(platform::NamesDevice(file)) << file;
}

// What the system calls the temporary folder's drive in the device namespace and by its volume:
// the same file system, with the same free space.
TEST(Win32TargetDrive, DeviceNamespaceAndVolumePathsGetTheirVolumesFreeSpace)
{
    const std::string temp = test::PathText(fs::temp_directory_path());
    const std::string drive = temp.substr(0, 2);
    ASSERT_EQ(drive[1], ':') << temp;
    EXPECT_GT(GetDiskFree(TargetDrive("\\\\.\\" + temp + "\\x.mpg")), 0);
    wchar_t volume[MAX_PATH] = {};
    if (!GetVolumeNameForVolumeMountPointW(win32::Widen(drive + "\\").c_str(), volume, MAX_PATH))
        GTEST_SKIP() << "drive " << drive << " has no volume name here (" << GetLastError() << ")";
    const std::string onVolume = Narrow(volume) + "dir\\x.mpg";
    EXPECT_EQ(TargetDrive(onVolume), Narrow(volume));
    EXPECT_GT(GetDiskFree(TargetDrive(onVolume)), 0) << onVolume;
}

// A link that leads nowhere is no file, as target or as source. Wine shows a host link that
// leads nowhere; where it lists none, the forged-record case below decides.
TEST(Win32KindOfPath, HostLinkThatLeadsNowhereIsMissing)
{
    const char* host = std::getenv("SPLICORA_HOST_ODD_ENTRIES");
    if (!host || !*host)
        GTEST_SKIP() << "no folder of host pipes, sockets and links";
    std::string folder = std::string("Z:") + host;
    std::replace(folder.begin(), folder.end(), '/', '\\');
    EXPECT_EQ(platform::KindOfPath(folder + "\\dangling.vob"), platform::PathKind::Missing);
    EXPECT_EQ(platform::KindOfPath(folder + "\\link.vob"), platform::PathKind::Other);
    EXPECT_EQ(platform::KindOfPath(folder + "\\real.vob"), platform::PathKind::Other);
}

// Wine makes no file links; what decides is the record's reparse bit, forged here over real entries.
TEST(Win32KindOfPath, LinkRecordIsJudgedByWhatItLeadsTo)
{
    TempDir dir;
    const std::string file = dir.File("file.vob");
    test::WriteBytes(file, {1});
    const std::string folder = test::PathText(dir.Path());
    const DWORD fileLink = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT;
    const DWORD folderLink = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    const auto kind = [](const std::string& Path, DWORD Attributes) {
        return win32::KindFromAttributes(win32::SystemPath(Path), Attributes);
    };
    EXPECT_EQ(kind(dir.File("missing.vob"), fileLink), platform::PathKind::Missing);
    EXPECT_EQ(kind(dir.File("missing"), folderLink), platform::PathKind::Missing);
    EXPECT_EQ(kind(file, fileLink), platform::PathKind::Other);
    EXPECT_EQ(kind(folder, fileLink), platform::PathKind::Folder);
    EXPECT_EQ(kind(folder, folderLink), platform::PathKind::Folder);
    // A plain record is taken as it is.
    EXPECT_EQ(kind(dir.File("missing.vob"), FILE_ATTRIBUTE_ARCHIVE), platform::PathKind::Other);
    EXPECT_EQ(kind(dir.File("missing"), FILE_ATTRIBUTE_DIRECTORY), platform::PathKind::Folder);
}

// The temporary folder's file in the device namespace and on its volume's path: joined like any
// other, the volume's free space known, so no question is asked.
TEST(Win32TargetDrive, JoinsIntoDeviceNamespaceAndVolumePaths)
{
    TempDir dir;
    const std::string source = dir.File("a.vob");
    test::WriteBytes(source, test::Pattern(5000, 3));
    const std::string folder = test::PathText(dir.Path());
    std::vector<std::string> targets = {"\\\\.\\" + folder + "\\device.mpg"};
    // Wine names its drives' volumes but opens no file through their paths.
    wchar_t volume[MAX_PATH] = {};
    const std::string onVolume =
        GetVolumeNameForVolumeMountPointW(win32::Widen(folder.substr(0, 3)).c_str(), volume, MAX_PATH)
            ? Narrow(volume) + folder.substr(3) + "\\volume.mpg"
            : std::string();
    const HANDLE probe = onVolume.empty()
                             ? INVALID_HANDLE_VALUE
                             : CreateFileW(win32::Widen(onVolume).c_str(), GENERIC_WRITE, 0, nullptr,
                                           CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        targets.push_back(onVolume);
    } else {
        std::cout << "[  NOTE    ] no file opens through the volume path " << onVolume << " here\n";
    }
    for (const auto& target : targets) {
        EXPECT_EQ(test::BoxesOfMerge({WholeFileSources({source}), target, false}),
                  "information File merging has been completed\n")
            << target;
        EXPECT_EQ(test::ReadBytes(source), test::ReadBytes(target)) << target;
    }
}

TEST(Win32FileSystemName, TheVolumesOwnName)
{
    const std::string temp = test::PathText(fs::temp_directory_path());
    const std::string name = platform::FileSystemName(TargetDrive(temp + "\\x.mpg"));
    EXPECT_FALSE(name.empty());
    // With or without the root's backslash, in the long-path and device spellings alike.
    EXPECT_EQ(platform::FileSystemName(temp.substr(0, 2)), name);
    EXPECT_EQ(platform::FileSystemName(temp.substr(0, 3)), name);
    EXPECT_EQ(platform::FileSystemName(TargetDrive("\\\\?\\" + temp + "\\x.mpg")), name);
    EXPECT_EQ(platform::FileSystemName(TargetDrive("\\\\.\\" + temp + "\\x.mpg")), name);
}

TEST(Win32Paths, LongPathsReachTheSystemPrefixed)
{
    const std::string current = test::PathText(fs::current_path());
    const struct {
        std::string Path;
        std::string Handed;
    } cases[] = {
        {"C:\\Videos\\all.vob", "\\\\?\\C:\\Videos\\all.vob"},
        {"C:/Videos/../all.vob", "\\\\?\\C:\\all.vob"},
        {"\\\\server\\share\\all.vob", "\\\\?\\UNC\\server\\share\\all.vob"},
        {"\\\\?\\C:\\a\\..\\b.vob", "\\\\?\\C:\\a\\..\\b.vob"},
        {"\\\\.\\COM1", "\\\\.\\COM1"},
        {"all.vob", "\\\\?\\" + current + "\\all.vob"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Narrow(win32::SystemPath(c.Path)), c.Handed) << c.Path;
}

TEST(Win32Paths, FilesPastTwoHundredSixtyCharactersWorkThroughEveryCall)
{
    TempDir dir;
    // Folders of 50 characters, five deep: well past 260 characters in all.
    std::string folder = test::PathText(dir.Path());
    for (int i = 0; i < 5; ++i) {
        folder += "\\" + std::string(49, static_cast<char>('a' + i)) + "x";
        ASSERT_TRUE(CreateDirectoryW(win32::SystemPath(folder).c_str(), nullptr)) << GetLastError();
    }
    const std::string path = folder + "\\movie.vob";
    ASSERT_GT(path.size(), 300u);
    const auto data = test::Pattern(5000, 9);
    {
        OutputFile out(path);
        out.WriteExactly(data.data(), data.size());
        out.Close();
    }
    EXPECT_EQ(GetFileSize64(path), 5000);
    EXPECT_TRUE(platform::IdentityOf(path).has_value());
    Bytes read(data.size());
    {
        InputFile in(path);
        in.ReadExactly(read.data(), read.size());
    }
    EXPECT_EQ(read, data);
    EXPECT_FALSE(ProbeVideoHeader(path)); // read to the end without a header, no error
    std::vector<std::string> found;
    ScanFolder(test::PathText(dir.Path()), found);
    EXPECT_EQ(found, std::vector<std::string>{path});
    EXPECT_EQ(ForceDeleteFile(path), IoCode::None);
    EXPECT_EQ(GetFileSize64(path), -1);
}

TEST(Win32Paths, UnpairedSurrogatesAndNulsCrossTheBridgeUnchanged)
{
    // Names NTFS allows but Wine cannot make: the bridge carries them both ways (WTF-8).
    const struct {
        std::wstring Wide;
        std::string Narrow;
    } cases[] = {
        {L"a\xD800"
         L"b.vob",
         "a\xED\xA0\x80"
         "b.vob"},
        {L"\xDC00", "\xED\xB0\x80"},
        {L"\xDBFF", "\xED\xAF\xBF"},
        {std::wstring(L"\xDC00\xD800", 2), "\xED\xB0\x80\xED\xA0\x80"},
        {L"\xD83C\xDFAC", "\xF0\x9F\x8E\xAC"}, // a valid pair stays one character
        {L"\x00DC\x20AC", "\xC3\x9C\xE2\x82\xAC"},
        {std::wstring(L"x\0y", 3), std::string("x\0y", 3)},
        {L"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Narrow(c.Wide), c.Narrow);
        EXPECT_EQ(win32::Widen(c.Narrow), c.Wide);
    }
    // Bytes that form no character still become U+FFFD.
    EXPECT_EQ(win32::Widen("\xFF"), L"\xFFFD");
    EXPECT_EQ(win32::Widen("a\xC0\xAF"), L"a\xFFFD\xFFFD");
    EXPECT_EQ(win32::Widen("\xE2\x82"), L"\xFFFD\xFFFD");
    EXPECT_EQ(win32::Widen("\xF4\x90\x80\x80"), L"\xFFFD\xFFFD\xFFFD\xFFFD");
}

TEST(Win32ForceDeleteFile, ReadOnlyHiddenSystemFileIsDeleted)
{
    TempDir dir;
    const std::string path = dir.File("locked.vob");
    test::WriteBytes(path, {1, 2, 3});
    SetAttributes(path, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    // A plain delete refuses it; that is what the attribute step is for.
    ASSERT_FALSE(DeleteFileW(test::ToPath(path).c_str()));
    EXPECT_EQ(ForceDeleteFile(path), IoCode::None);
    EXPECT_EQ(AttributesOf(path), INVALID_FILE_ATTRIBUTES);
}

TEST(Win32ForceDeleteFile, FailureKeepsTheDeleteOwnError)
{
    TempDir dir;
    fs::create_directories(dir.Path() / "folder");
    const struct {
        std::string Path;
        DWORD Error;
    } cases[] = {
        {dir.File("missing.vob"), ERROR_FILE_NOT_FOUND},
        {dir.File("missing\\x.vob"), ERROR_PATH_NOT_FOUND},
        {dir.File("folder"), ERROR_ACCESS_DENIED},
    };
    for (const auto& c : cases) {
        SetLastError(12345);
        EXPECT_EQ(ForceDeleteFile(c.Path), static_cast<IoCode>(c.Error)) << c.Path;
    }
    EXPECT_TRUE(fs::is_directory(dir.Path() / "folder"));
}

TEST(Win32ForceDeleteFile, FileInUseStaysWithItsAttributesCleared)
{
    TempDir dir;
    const std::string path = dir.File("busy.vob");
    test::WriteBytes(path, {1, 2, 3});
    SetAttributes(path, FILE_ATTRIBUTE_HIDDEN);
    // Opened without FILE_SHARE_DELETE: nobody may delete it meanwhile.
    const HANDLE busy = CreateFileW(test::ToPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(busy, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ForceDeleteFile(path), static_cast<IoCode>(ERROR_SHARING_VIOLATION));
    CloseHandle(busy);
    EXPECT_NE(AttributesOf(path), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(AttributesOf(path) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST(Win32ForceDeleteFile, FolderLinkGoesAndItsTargetStays)
{
    TempDir dir;
    fs::create_directories(dir.Path() / "target");
    test::WriteBytes(dir.File("target\\inside.vob"), {1});
    const std::wstring link = (dir.Path() / "link").wstring();
    const std::wstring target = (dir.Path() / "target").wstring();
    if (!CreateSymbolicLinkW(link.c_str(), target.c_str(),
                             SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        GTEST_SKIP() << "this system makes no folder links (error " << GetLastError() << ")";
    const DWORD linkAttributes = GetFileAttributesW(link.c_str());
    if (linkAttributes == INVALID_FILE_ATTRIBUTES || (linkAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        GTEST_SKIP() << "folder links do not show as reparse points here";
    EXPECT_EQ(ForceDeleteFile(test::PathText(dir.Path() / "link")), IoCode::None);
    EXPECT_EQ(GetFileAttributesW(link.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(fs::exists(dir.Path() / "target" / "inside.vob"));
}

TEST(Win32ReadFileVersion, OwnResourceAndFilesWithout)
{
    const FileVersion own = ReadFileVersion(platform::ExecutablePath());
    EXPECT_EQ(own.Text, SPLICORA_VERSION_TEXT);
    EXPECT_EQ(own.Flags, 0u);

    TempDir dir;
    test::WriteBytes(dir.File("plain.exe"), test::Pattern(4096, 3));
    for (const std::string& path :
         {dir.File("plain.exe"), dir.File("missing.exe"), test::PathText(dir.Path())}) {
        const FileVersion none = ReadFileVersion(path);
        EXPECT_EQ(none.Flags, 0u) << path;
        EXPECT_EQ(none.Text, "") << path;
    }
}

TEST(Win32ReadFileVersion, SystemLibraryGivesFourNumbers)
{
    wchar_t system[MAX_PATH] = {};
    ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
    const std::string text = GetFileVersionText(test::PathText(fs::path(system) / "kernel32.dll"));
    int dots = 0;
    for (const char c : text) {
        dots += c == '.';
        EXPECT_TRUE(c == '.' || (c >= '0' && c <= '9')) << text;
    }
    EXPECT_EQ(dots, 3) << text;
}

TEST(Win32ShellOpen, MissingDocumentIsRefused)
{
    TempDir dir;
    EXPECT_FALSE(ShellOpen(dir.File("missing.vob")));
}

TEST(Win32Paths, NamesOutsideAsciiSurviveEveryCall)
{
    TempDir dir;
    const std::string name = "\xC3\x9C"
                             "ber \xD0\xB6 \xE2\x82\xAC \xF0\x9F\x8E\xAC.vob"; // Über ж € 🎬
    const std::string path = dir.File(name);
    {
        OutputFile out(path);
        const auto data = test::Pattern(321, 4);
        out.WriteExactly(data.data(), data.size());
        out.Close();
    }
    EXPECT_TRUE(fs::exists(dir.Path() / test::ToPath(name)));
    EXPECT_EQ(GetFileSize64(path), 321);
    EXPECT_TRUE(platform::IdentityOf(path).has_value());
    const auto entries = platform::ReadDirectoryEntries(test::PathText(dir.Path()) + "\\");
    ASSERT_TRUE(entries.has_value());
    EXPECT_TRUE(std::any_of(entries->begin(), entries->end(),
                            [&](const platform::DirectoryEntry& Entry) { return Entry.Name == name; }));
    EXPECT_EQ(ForceDeleteFile(path), IoCode::None);
    EXPECT_FALSE(fs::exists(dir.Path() / test::ToPath(name)));
}

TEST(Win32IdentityOf, SameFileThroughAnotherSpellingOrAHardLink)
{
    TempDir dir;
    test::WriteBytes(dir.File("Movie.vob"), {1});
    test::WriteBytes(dir.File("other.vob"), {1});
    fs::create_directories(dir.Path() / "sub");
    ASSERT_TRUE(
        CreateHardLinkW((dir.Path() / "hard.vob").c_str(), (dir.Path() / "Movie.vob").c_str(), nullptr));
    const auto movie = platform::IdentityOf(dir.File("Movie.vob"));
    ASSERT_TRUE(movie.has_value());
    EXPECT_EQ(platform::IdentityOf(dir.File("MOVIE.VOB")), movie);
    EXPECT_EQ(platform::IdentityOf(dir.File("sub\\..\\movie.vob")), movie);
    EXPECT_EQ(platform::IdentityOf(dir.File("hard.vob")), movie);
    EXPECT_NE(platform::IdentityOf(dir.File("other.vob")), movie);
    EXPECT_TRUE(platform::IdentityOf(dir.File("sub")).has_value());
    EXPECT_FALSE(platform::IdentityOf(dir.File("missing.vob")).has_value());
}

TEST(Win32IdentityOf, UsesTheWholeFileIdWhereTheSystemHasIt)
{
    // ReFS ids differ past the low 64 bits: such files must not be taken for one.
    FILE_ID_INFO first{};
    first.VolumeSerialNumber = 0x1122334455667788ull;
    first.FileId.Identifier[0] = 7;
    FILE_ID_INFO second = first;
    second.FileId.Identifier[15] = 1;
    EXPECT_NE(win32::IdentityFromFileId(first), win32::IdentityFromFileId(second));
    EXPECT_EQ(win32::IdentityFromFileId(first).Volume, 0x1122334455667788ull);

    TempDir dir;
    test::WriteBytes(dir.File("a.vob"), {1});
    const HANDLE file = CreateFileW(test::ToPath(dir.File("a.vob")).c_str(), 0, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILE_ID_INFO id{};
    const bool hasFileId = GetFileInformationByHandleEx(file, FileIdInfo, &id, sizeof id);
    CloseHandle(file);
    if (!hasFileId)
        GTEST_SKIP() << "this system has no 128-bit file ids";
    EXPECT_EQ(platform::IdentityOf(dir.File("a.vob")), win32::IdentityFromFileId(id));
}

TEST(Win32DirectorySearch, HiddenEntriesAndFoldersAreListed)
{
    TempDir dir;
    test::WriteBytes(dir.File("hidden.vob"), {1});
    SetAttributes(dir.File("hidden.vob"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    fs::create_directories(dir.Path() / "sub");
    const auto entries = platform::ReadDirectoryEntries(test::PathText(dir.Path()) + "\\");
    ASSERT_TRUE(entries.has_value());
    std::map<std::string, bool> seen;
    for (const auto& entry : *entries)
        seen[entry.Name] = entry.IsDirectory;
    EXPECT_EQ(seen.count("hidden.vob"), 1u);
    EXPECT_FALSE(seen["hidden.vob"]);
    EXPECT_TRUE(seen["sub"]);
    EXPECT_FALSE(platform::ReadDirectoryEntries(dir.File("missing") + "\\").has_value());
    SetAttributes(dir.File("hidden.vob"), FILE_ATTRIBUTE_NORMAL);
}

// The host's folder is drive Z: under Wine; ctest makes the folder (make_host_odd_entries.sh).
TEST(Win32DirectorySearch, OnlyWhatOpensAsARegularFileIsAFile)
{
    const char* host = std::getenv("SPLICORA_HOST_ODD_ENTRIES");
    if (!host || !*host)
        GTEST_SKIP() << "no folder of host pipes, sockets and links";
    std::string folder = std::string("Z:") + host;
    std::replace(folder.begin(), folder.end(), '/', '\\');
    std::vector<std::string> found;
    ScanFolder(folder, found);
    std::sort(found.begin(), found.end());
    // The pipe and the socket (and a link that leads nowhere, where listed) are left out.
    EXPECT_EQ(found, (std::vector<std::string>{folder + "\\link.vob", folder + "\\real.vob"}));
}

TEST(Win32FileLayer, SystemCodesReachTheErrorUnchanged)
{
    TempDir dir;
    const std::string readOnly = dir.File("read-only.vob");
    test::WriteBytes(readOnly, {1, 2, 3});
    SetAttributes(readOnly, FILE_ATTRIBUTE_READONLY);
    // Wine keeps read-only as the host's file mode, which does not stop root.
    const HANDLE writable = CreateFileW(test::ToPath(readOnly).c_str(), GENERIC_WRITE, 0, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (writable == INVALID_HANDLE_VALUE) {
        EXPECT_EQ(IoCodeOf([&] { OutputFile file(readOnly); }), IoCode::AccessDenied);
        // The refused create did not truncate the file.
        EXPECT_EQ(GetFileSize64(readOnly), 3);
    } else {
        CloseHandle(writable);
    }
    SetAttributes(readOnly, FILE_ATTRIBUTE_NORMAL);

    // Held without sharing: every other opener is refused with the system's own code.
    const std::string busy = dir.File("busy.vob");
    test::WriteBytes(busy, {1});
    const HANDLE held = CreateFileW(test::ToPath(busy).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(IoCodeOf([&] { InputFile file(busy); }), static_cast<IoCode>(ERROR_SHARING_VIOLATION));
    CloseHandle(held);
}

TEST(Win32FileLayer, CodesWithoutATextOfTheirOwnShowTheSystemMessage)
{
    for (const DWORD code : {ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION, ERROR_INVALID_NAME}) {
        wchar_t* text = nullptr;
        ASSERT_NE(FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                     FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr),
                  0u);
        std::wstring expected = text;
        LocalFree(text);
        while (!expected.empty() && (expected.back() == L'\n' || expected.back() == L'\r'))
            expected.pop_back();
        // "I/O error 32: The process cannot access the file because it is being used by another process."
        EXPECT_EQ(IoErrorMessage(static_cast<IoCode>(code)),
                  "I/O error " + std::to_string(code) + ": " + Narrow(expected));
    }
    // A code the system has no text for stays a number.
    EXPECT_EQ(IoErrorMessage(IoCode{0x7FFF0001}), "I/O error 2147418113");
}

TEST(Win32FileLayer, SourceStaysOpenToOtherReadersAndWriters)
{
    TempDir dir;
    const std::string path = dir.File("shared.vob");
    test::WriteBytes(path, test::Pattern(100, 5));
    InputFile source(path);
    const HANDLE writer =
        CreateFileW(test::ToPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(writer, INVALID_HANDLE_VALUE);
    CloseHandle(writer);
    OutputFile target(dir.File("target.vob"));
    const HANDLE reader = CreateFileW(test::ToPath(dir.File("target.vob")).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(reader, INVALID_HANDLE_VALUE);
    CloseHandle(reader);
}

TEST(Win32FileLayer, FullDiskReadsAsDiskFull)
{
    // Wine shows the host's file system as drive Z:, /dev/full included; Windows has no such device.
    const std::string full = "Z:\\dev\\full";
    const HANDLE probe =
        CreateFileW(test::ToPath(full).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE)
        GTEST_SKIP() << "no full device to write to";
    CloseHandle(probe);
    OutputFile target(full);
    const auto data = test::Pattern(4096, 6);
    // The system's ERROR_DISK_FULL (and ERROR_HANDLE_DISK_FULL) reads as on other systems.
    EXPECT_EQ(IoCodeOf([&] { target.WriteExactly(data.data(), data.size()); }), IoCode::DiskFull);
    EXPECT_EQ(IoErrorMessage(IoCode::DiskFull), "Disk full");
}

// The system language and the user's separators follow the locale the program started in; under
// Wine that is LANG, and ctest runs this test once per language.
TEST(Win32Locale, LanguageAndSeparatorsFollowTheSystem)
{
    const char* lang = std::getenv("LANG");
    const std::string locale = lang ? lang : "";
    const struct {
        const char* Lang;
        std::uint16_t Primary;
        int Row;
        const char* Decimal;
    } cases[] = {
        {"C.UTF-8", 0x09, 0, "."},     {"de_DE.UTF-8", 0x07, 2, ","}, {"pt_BR.UTF-8", 0x16, 4, ","},
        {"ru_RU.UTF-8", 0x19, 7, ","}, {"fr_FR.UTF-8", 0x0C, 5, ","}, {"cs_CZ.UTF-8", 0x05, 1, ","},
    };
    for (const auto& c : cases) {
        if (locale != c.Lang)
            continue;
        EXPECT_EQ(platform::SystemDefaultLangID() & 0xFF, c.Primary);
        LanguageIndex = 0;
        DetectLanguage();
        EXPECT_EQ(LanguageIndex, c.Row);
        LanguageIndex = 0;
        EXPECT_EQ(platform::DecimalSeparator(), c.Decimal);
        EXPECT_EQ(platform::TimeSeparator(), ":");
        EXPECT_EQ(FormatByteSize(1536), std::string("1") + c.Decimal + "5 kB");
        return;
    }
    GTEST_SKIP() << "no expectations for LANG=" << locale;
}

TEST(Win32Clock, LocalNowCountsDaysFromTheEnd1899)
{
    // Local time lies within a day of UTC; the origin is 1899-12-30.
    const auto utcSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const double utcDays = 25569.0 + static_cast<double>(utcSeconds) / 86400.0;
    EXPECT_NEAR(platform::LocalNow(), utcDays, 1.0);
}

} // namespace
} // namespace splicora

#else

TEST(Win32Platform, WindowsBuildOnly)
{
    GTEST_SKIP() << "the Win32 layer is tested in the Windows build";
}

#endif
