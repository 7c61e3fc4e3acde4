#include "file_io.h"
#include "test_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace splicora
{
namespace
{

using test::Bytes;
using test::TempDir;

int CodeOf(const std::function<void()>& Action)
{
    try {
        Action();
    } catch (const IoError& error) {
        return error.Code();
    }
    return 0;
}

TEST(IoErrorMessage, NamesEveryCodeOfTheFileLayer)
{
    const struct {
        int Code;
        const char* Message;
    } cases[] = {
        {2, "The specified file was not found"},
        {3, "The system cannot find the path specified"},
        {4, "Too many open files"},
        {5, "File access denied"},
        {100, "Read beyond end of file"},
        {101, "Disk full"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IoErrorMessage(c.Code), c.Message) << c.Code;
        EXPECT_STREQ(IoError(c.Code).what(), c.Message) << c.Code;
    }
    // Other codes are numbered, followed by the system's own text where it has one (Windows).
    for (const int code : {112, 0}) {
        const std::string number = "I/O error " + std::to_string(code);
        const std::string message = IoErrorMessage(code);
        EXPECT_EQ(message.substr(0, number.size()), number);
        EXPECT_TRUE(message.size() == number.size() || message.compare(number.size(), 2, ": ") == 0)
            << message;
        EXPECT_EQ(IoError(code).what(), message);
    }
}

TEST(IoErrorMessage, PosixOnlyUnmappedSystemErrorsCarryTheSystemText)
{
    if (test::IsWindows())
        GTEST_SKIP() << "long names map onto a code of its own there";
    TempDir dir;
    // A name longer than any file system allows fails with an error the layer has no text of its own for.
    try {
        InputFile file(dir.File(std::string(300, 'n') + ".vob"));
        FAIL() << "an impossible name opened";
    } catch (const IoError& error) {
        for (const int own : {IoFileNotFound, IoPathNotFound, IoTooManyOpenFiles, IoAccessDenied,
                              IoReadBeyondEnd, IoDiskFull})
            EXPECT_NE(error.Code(), own);
        const std::string systemText = platform::SystemErrorText(error.Code());
        EXPECT_FALSE(systemText.empty());
        EXPECT_EQ(error.what(), "I/O error " + std::to_string(error.Code()) + ": " + systemText);
    }
}

TEST(FileHandle, OpenFailuresGiveTheirCodes)
{
    TempDir dir;
    test::WriteBytes(dir.File("plain"), {1, 2, 3});
    const struct {
        const char* Name;
        std::string Path;
        int Code;
    } cases[] = {
        {"missing folder on the way", dir.File("no-such-folder/x.vob"), IoPathNotFound},
        {"a file used as a folder", dir.File("plain/x.vob"), IoPathNotFound},
        {"a folder", test::PathText(dir.Path()), IoAccessDenied},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CodeOf([&] { InputFile file(c.Path); }), c.Code) << c.Name;
        EXPECT_EQ(CodeOf([&] { OutputFile file(c.Path); }), c.Code) << c.Name;
    }
    EXPECT_EQ(CodeOf([&] { InputFile file(dir.File("missing.vob")); }), IoFileNotFound);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing.vob"));
}

TEST(FileHandle, PosixOnlyCreatingWhereNobodyMayIsAccessDenied)
{
    if (test::IsWindows() || !std::filesystem::exists("/sys/kernel"))
        GTEST_SKIP() << "needs sysfs";
    // sysfs refuses new files even to root, whom permission bits do not stop.
    EXPECT_EQ(CodeOf([] { OutputFile file("/sys/splicora-test"); }), IoAccessDenied);
}

TEST(FileHandle, PosixOnlyFileWithoutPermissionIsAccessDenied)
{
    if (test::IsWindows())
        GTEST_SKIP() << "POSIX permissions";
    TempDir dir;
    test::WriteBytes(dir.File("locked"), {1});
    std::filesystem::permissions(dir.Path() / "locked", std::filesystem::perms::none);
    if (std::ifstream(dir.Path() / "locked"))
        GTEST_SKIP() << "running as root: modes do not lock files";
    EXPECT_EQ(CodeOf([&] { InputFile file(dir.File("locked")); }), IoAccessDenied);
}

TEST(InputFile, ReadsExactlyAndReportsTheEndOfFile)
{
    TempDir dir;
    const Bytes data = test::Pattern(1000, 1);
    test::WriteBytes(dir.File("a.vob"), data);

    InputFile file(dir.File("a.vob"));
    Bytes part(600);
    file.ReadExactly(part.data(), part.size());
    EXPECT_TRUE(std::equal(part.begin(), part.end(), data.begin()));
    // 400 bytes are left: asking for 600 reads them and then fails.
    EXPECT_EQ(CodeOf([&] { file.ReadExactly(part.data(), part.size()); }), IoReadBeyondEnd);
    file.Close();
    EXPECT_NO_THROW(file.Close());
}

TEST(InputFile, ReadUpToStopsAtTheEnd)
{
    TempDir dir;
    const Bytes data = test::Pattern(300, 2);
    test::WriteBytes(dir.File("a.vob"), data);

    InputFile file(dir.File("a.vob"));
    Bytes buffer(1000);
    EXPECT_EQ(file.ReadUpTo(buffer.data(), buffer.size()), 300u);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), buffer.begin()));
    EXPECT_EQ(file.ReadUpTo(buffer.data(), buffer.size()), 0u);
}

TEST(OutputFile, TruncatesAndWritesWhatItIsGiven)
{
    TempDir dir;
    const std::string path = dir.File("t.mpg");
    test::WriteBytes(path, test::Pattern(5000, 3));
    const Bytes data = test::Pattern(1234, 4);
    {
        OutputFile file(path);
        file.WriteExactly(data.data(), 1000);
        file.WriteExactly(data.data() + 1000, 234);
        file.WriteExactly(data.data(), 0);
        file.Close();
    }
    EXPECT_EQ(test::ReadBytes(path), data);
}

TEST(OutputFile, PosixOnlyFullDeviceIsDiskFull)
{
    if (test::IsWindows() || !std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "needs /dev/full";
    OutputFile file("/dev/full");
    const Bytes data(4096, 7);
    try {
        file.WriteExactly(data.data(), data.size());
        FAIL() << "write to /dev/full succeeded";
    } catch (const IoError& error) {
        EXPECT_EQ(error.Code(), IoDiskFull);
        EXPECT_STREQ(error.what(), "Disk full");
    }
}

TEST(KernelCopy, MovesBlocksAndStopsWhereTheKernelStops)
{
    TempDir dir;
    const Bytes data = test::Pattern(300000, 5);
    test::WriteBytes(dir.File("s.vob"), data);
    InputFile source(dir.File("s.vob"));
    OutputFile target(dir.File("t.vob"));

    const std::size_t first = platform::KernelCopy(source.Native(), target.Native(), 100000);
    // Whatever the kernel did not move, the caller moves through its buffer; the result is the same.
    Bytes rest(data.size() - first);
    source.ReadExactly(rest.data(), rest.size());
    target.WriteExactly(rest.data(), rest.size());
    EXPECT_LE(first, 100000u);
    // At the end of the source nothing more can move.
    EXPECT_EQ(platform::KernelCopy(source.Native(), target.Native(), 10), 0u);
    target.Close();
    EXPECT_EQ(test::ReadBytes(dir.File("t.vob")), data);
}

} // namespace
} // namespace splicora
