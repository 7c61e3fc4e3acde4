// Cases that only the Win32 layer has: attributes, share modes, drive letters, the version
// resource, UTF-16 names and the system language. The POSIX build runs none of them.
#include "dialog_texts.h"
#include "file_helpers.h"
#include "file_io.h"
#include "platform.h"
#include "quantity_texts.h"
#include "splicora_version.h"
#include "test_support.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

#ifdef _WIN32
#include <windows.h>

namespace splicora
{
namespace
{

namespace fs = std::filesystem;
using test::TempDir;

DWORD AttributesOf(const std::string& Path)
{
    return GetFileAttributesW(test::ToPath(Path).c_str());
}

void SetAttributes(const std::string& Path, DWORD Attributes)
{
    ASSERT_TRUE(SetFileAttributesW(test::ToPath(Path).c_str(), Attributes)) << Path;
}

int IoCodeOf(const std::function<void()>& Action)
{
    try {
        Action();
    } catch (const IoError& error) {
        return error.Code();
    }
    return 0;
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
    // A wildcard is not rejected: the first match counts.
    EXPECT_GT(GetFileSize64(dir.File("file*.vob")), 0);
}

TEST(Win32TargetDrive, DriveLetterOrShareOrNothing)
{
    const struct {
        const char* Path;
        const char* Drive;
    } cases[] = {
        {"C:\\Videos\\all.vob", "C:"},
        {"d:all.vob", "d:"},
        {"Z:", "Z:"},
        {"\\\\server\\share\\dir\\all.vob", "\\\\server\\share"},
        {"\\\\server\\share\\", "\\\\server\\share"},
        {"\\\\server\\share", "\\\\server\\share"},
        {"\\\\server", "\\\\server"},
        {"\\\\", "\\\\"},
        {"\\Videos\\all.vob", ""},
        {"all.vob", ""},
        {"//server/share/all.vob", ""},
        {"", ""},
        // Counted in UTF-16 units: a non-ASCII letter before the colon is one character.
        {"\xC3\x84:\\x.vob", "\xC3\x84:"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TargetDrive(c.Path), c.Drive) << c.Path;
    EXPECT_GT(GetDiskFree(TargetDrive(test::PathText(fs::temp_directory_path()))), 0);
}

TEST(Win32ForceDeleteFile, ReadOnlyHiddenSystemFileIsDeleted)
{
    TempDir dir;
    const std::string path = dir.File("locked.vob");
    test::WriteBytes(path, {1, 2, 3});
    SetAttributes(path, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    // A plain delete refuses it; that is what the attribute step is for.
    ASSERT_FALSE(DeleteFileW(test::ToPath(path).c_str()));
    EXPECT_TRUE(ForceDeleteFile(path));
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
        EXPECT_FALSE(ForceDeleteFile(c.Path)) << c.Path;
        EXPECT_EQ(platform::LastError(), static_cast<int>(c.Error)) << c.Path;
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
    EXPECT_FALSE(ForceDeleteFile(path));
    EXPECT_EQ(platform::LastError(), static_cast<int>(ERROR_SHARING_VIOLATION));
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
    EXPECT_TRUE(ForceDeleteFile(test::PathText(dir.Path() / "link")));
    EXPECT_EQ(GetFileAttributesW(link.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(fs::exists(dir.Path() / "target" / "inside.vob"));
}

TEST(Win32ReadFileVersion, OwnResourceAndFilesWithout)
{
    std::uint32_t flags = 99;
    std::string text;
    ReadFileVersion(platform::ExecutablePath(), flags, text);
    EXPECT_EQ(text, SPLICORA_VERSION_TEXT);
    EXPECT_EQ(flags, 0u);

    TempDir dir;
    test::WriteBytes(dir.File("plain.exe"), test::Pattern(4096, 3));
    for (const std::string& path :
         {dir.File("plain.exe"), dir.File("missing.exe"), test::PathText(dir.Path())}) {
        flags = 99;
        text = "x";
        ReadFileVersion(path, flags, text);
        EXPECT_EQ(flags, 0u) << path;
        EXPECT_EQ(text, "") << path;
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
    EXPECT_LE(ShellOpen(dir.File("missing.vob")), 32u);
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
    EXPECT_TRUE(ForceDeleteFile(path));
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
        EXPECT_EQ(IoCodeOf([&] { OutputFile file(readOnly); }), IoAccessDenied);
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
    EXPECT_EQ(IoCodeOf([&] { InputFile file(busy); }), static_cast<int>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(IoErrorMessage(ERROR_SHARING_VIOLATION), "I/O error 32");
    CloseHandle(held);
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

TEST(Win32FileLayer, FullDiskIsTheSystemCode112)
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
    EXPECT_EQ(IoCodeOf([&] { target.WriteExactly(data.data(), data.size()); }), 112);
    EXPECT_EQ(IoErrorMessage(112), "I/O error 112");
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
