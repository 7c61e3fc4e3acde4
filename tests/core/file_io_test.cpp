// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_io.h"
#include "io_outcome.h"
#include "test_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace splicora
{
namespace
{

using test::Bytes;
using test::IoCodeOf;
using test::IoErrorOf;
using test::TempDir;

TEST(IoErrorMessage, NamesEveryCodeOfTheFileLayer)
{
    // The numbers are those the codes have always had.
    const struct {
        IoCode Code;
        int Number;
        const char* Message;
    } cases[] = {
        {IoCode::FileNotFound, 2, "The specified file was not found"},
        {IoCode::PathNotFound, 3, "The system cannot find the path specified"},
        {IoCode::TooManyOpenFiles, 4, "Too many open files"},
        {IoCode::AccessDenied, 5, "File access denied"},
        {IoCode::ReadBeyondEnd, 100, "Read beyond end of file"},
        {IoCode::DiskFull, 101, "Disk full"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberOf(c.Code), c.Number);
        // Streaming the case's number labels a failed expectation with the case it came from.
        EXPECT_EQ(IoErrorMessage(c.Code), c.Message) << c.Number;
        EXPECT_STREQ(IoError(c.Code).what(), c.Message) << c.Number;
    }
    // Other codes are numbered, followed by the system's own text where it has one (Windows).
    for (const int code : {112, 80, 0}) {
        // Every code without a text of its own must give a message that begins with this prefix,
        // for example "I/O error 112".
        const std::string number = "I/O error " + std::to_string(code);
        // IoCode{code} builds a code from a bare integer; 80 and 0 belong to FileExists and None,
        // which the table above gives no text of their own.
        const std::string message = IoErrorMessage(IoCode{code});
        EXPECT_EQ(message.substr(0, number.size()), number);
        // The message is either the bare prefix or the prefix followed by ": " and the system's
        // text, so "I/O error 112" and "I/O error 112: <text>" both pass.
        EXPECT_TRUE(message.size() == number.size() || message.compare(number.size(), 2, ": ") == 0)
            << message;
        EXPECT_EQ(IoError(IoCode{code}).what(), message);
    }
    // These pin the numbers of the two codes the loop used only as raw integers.
    EXPECT_EQ(NumberOf(IoCode::FileExists), 80);
    EXPECT_EQ(NumberOf(IoCode::None), 0);
}

// A name of 300 characters plus an extension makes the open fail with a system code outside the
// layer's own set, so the message must take the numbered form with the system text appended.
TEST(IoErrorMessage, PosixOnlyUnmappedSystemErrorsCarryTheSystemText)
{
    if (test::IsWindows())
        GTEST_SKIP() << "long names map onto a code of its own there";
    TempDir dir;
    // A name longer than any file system allows fails with an error the layer has no text of its own for.
    const auto error = IoErrorOf([&] { InputFile file(dir.File(std::string(300, 'n') + ".vob")); });
    ASSERT_TRUE(error) << "an impossible name opened";
    // Ruling out every own code makes sure the message checked below comes from the fallback
    // branch.
    for (const IoCode own :
         {IoCode::FileNotFound, IoCode::PathNotFound, IoCode::TooManyOpenFiles, IoCode::AccessDenied,
          IoCode::FileExists, IoCode::ReadBeyondEnd, IoCode::DiskFull})
        EXPECT_NE(error->Code(), own);
    // For such a code the system is expected to have some text, and the full message must be "I/O
    // error N: " followed by exactly that text.
    const std::string systemText = platform::SystemErrorText(error->Code());
    EXPECT_FALSE(systemText.empty());
    EXPECT_EQ(error->what(), "I/O error " + std::to_string(NumberOf(error->Code())) + ": " + systemText);
}

// Reading and writing opens must map each bad path to the same code, so InputFile and OutputFile
// classify open failures alike.
TEST(FileHandle, OpenFailuresGiveTheirCodes)
{
    TempDir dir;
    // A real file is needed so that "plain/x.vob" walks through a file as if it were a folder.
    test::WriteBytes(dir.File("plain"), {1, 2, 3});
    // Each case carries a label for failure output, the path to open and the code both openers
    // must report.
    const struct {
        const char* Name;
        std::string Path;
        IoCode Code;
    } cases[] = {
        {"missing folder on the way", dir.File("no-such-folder/x.vob"), IoCode::PathNotFound},
        {"a file used as a folder", dir.File("plain/x.vob"), IoCode::PathNotFound},
        {"a folder", test::PathText(dir.Path()), IoCode::AccessDenied},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IoCodeOf([&] { InputFile file(c.Path); }), c.Code) << c.Name;
        EXPECT_EQ(IoCodeOf([&] { OutputFile file(c.Path); }), c.Code) << c.Name;
    }
    // In an existing folder a missing file is FileNotFound rather than PathNotFound.
    EXPECT_EQ(IoCodeOf([&] { InputFile file(dir.File("missing.vob")); }), IoCode::FileNotFound);
    // Opening for reading must not create the file it failed to find.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing.vob"));
}

TEST(FileHandle, PosixOnlyCreatingWhereNobodyMayIsAccessDenied)
{
    if (test::IsWindows() || !std::filesystem::exists("/sys/kernel"))
        GTEST_SKIP() << "needs sysfs";
    // sysfs refuses new files even to root, whom permission bits do not stop.
    EXPECT_EQ(IoCodeOf([] { OutputFile file("/sys/splicora-test"); }), IoCode::AccessDenied);
}

TEST(FileHandle, PosixOnlyFileWithoutPermissionIsAccessDenied)
{
    if (test::IsWindows())
        GTEST_SKIP() << "POSIX permissions";
    TempDir dir;
    test::WriteBytes(dir.File("locked"), {1});
    // With every permission bit cleared, an ordinary user can no longer open the file.
    std::filesystem::permissions(dir.Path() / "locked", std::filesystem::perms::none);
    // If a plain ifstream still opens it, mode bits are not enforced for this process and the
    // check below would prove nothing.
    if (std::ifstream(dir.Path() / "locked"))
        GTEST_SKIP() << "running as root: modes do not lock files";
    EXPECT_EQ(IoCodeOf([&] { InputFile file(dir.File("locked")); }), IoCode::AccessDenied);
}

TEST(InputFile, ReadsExactlyAndReportsTheEndOfFile)
{
    TempDir dir;
    const Bytes data = test::Pattern(1000, 1);
    test::WriteBytes(dir.File("a.vob"), data);

    InputFile file(dir.File("a.vob"));
    // The first read takes 600 of the 1000 bytes written.
    Bytes part(600);
    // ReadExactly either fills the whole count or throws; it never returns a short read.
    file.ReadExactly(part.data(), part.size());
    EXPECT_TRUE(std::equal(part.begin(), part.end(), data.begin()));
    // 400 bytes are left: asking for 600 reads them and then fails.
    EXPECT_EQ(IoCodeOf([&] { file.ReadExactly(part.data(), part.size()); }), IoCode::ReadBeyondEnd);
    // Close must tolerate being called twice; the second call throws nothing.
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
    // ReadUpTo returns how many bytes it delivered, here 300 into a 1000-byte buffer.
    EXPECT_EQ(file.ReadUpTo(buffer.data(), buffer.size()), 300u);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), buffer.begin()));
    // At the end it returns 0 instead of throwing, unlike ReadExactly.
    EXPECT_EQ(file.ReadUpTo(buffer.data(), buffer.size()), 0u);
}

TEST(OutputFile, TruncatesAndWritesWhatItIsGiven)
{
    TempDir dir;
    const std::string path = dir.File("t.mpg");
    // The target already holds 5000 bytes, so finding only the 1234 new ones afterwards shows that
    // opening truncates.
    test::WriteBytes(path, test::Pattern(5000, 3));
    const Bytes data = test::Pattern(1234, 4);
    {
        OutputFile file(path);
        // Two writes of 1000 and 234 bytes must land back to back.
        file.WriteExactly(data.data(), 1000);
        file.WriteExactly(data.data() + 1000, 234);
        // A zero-length write must be accepted and change nothing.
        file.WriteExactly(data.data(), 0);
        file.Close();
    }
    EXPECT_EQ(test::ReadBytes(path), data);
}

TEST(OutputFile, PosixOnlyFullDeviceIsDiskFull)
{
    if (test::IsWindows() || !std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "needs /dev/full";
    // Every write to /dev/full fails with a full-device error, which must map to DiskFull and its
    // fixed text.
    OutputFile file("/dev/full");
    const Bytes data(4096, 7);
    const auto error = IoErrorOf([&] { file.WriteExactly(data.data(), data.size()); });
    ASSERT_TRUE(error) << "write to /dev/full succeeded";
    EXPECT_EQ(error->Code(), IoCode::DiskFull);
    EXPECT_STREQ(error->what(), "Disk full");
}

TEST(OutputFile, CreateNewRefusesEveryNameTakenAndErrorsNameWhatTheyAreAbout)
{
    TempDir dir;
    const Bytes kept = test::Pattern(10, 6);
    test::WriteBytes(dir.File("taken.mpg"), kept);
    // CreateNew on a name that exists fails with FileExists.
    EXPECT_EQ(IoCodeOf([&] { OutputFile file(dir.File("taken.mpg"), OutputFile::Creation::CreateNew); }),
              IoCode::FileExists);
    // The refused open must leave the existing 10 bytes as they were, so nothing is truncated
    // before the refusal.
    EXPECT_EQ(test::ReadBytes(dir.File("taken.mpg")), kept);

    // A file written for another one's sake: its errors name the other one.
    const auto error = IoErrorOf([&] {
        // The third argument is the path errors report; the folder really missing is the one
        // opened, yet Path() must give "joined.mpg".
        OutputFile file(dir.File("no-such-folder/x.part"), OutputFile::Creation::CreateNew, "joined.mpg");
    });
    ASSERT_TRUE(error) << "created in a missing folder";
    EXPECT_EQ(error->Code(), IoCode::PathNotFound);
    EXPECT_EQ(error->Path(), "joined.mpg");

    OutputFile fresh(dir.File("new.mpg"), OutputFile::Creation::CreateNew);
    fresh.WriteExactly(kept.data(), kept.size());
    EXPECT_NO_THROW(fresh.Flush());
    // Native() exposes the platform handle, and its identity must match the one looked up by name,
    // so the handle refers to the file just created.
    EXPECT_EQ(platform::IdentityOfOpenFile(fresh.Native()), platform::IdentityOf(dir.File("new.mpg")));
    fresh.Close();
    EXPECT_EQ(test::ReadBytes(dir.File("new.mpg")), kept);
}

TEST(OutputFile, PosixOnlyAFlushThatFailsIsAnErrorNamingTheFile)
{
    if (test::IsWindows() || !std::filesystem::exists("/dev/null"))
        GTEST_SKIP() << "needs /dev/null";
    // A device that takes every byte and stores none: nothing can make them stored.
    OutputFile file("/dev/null");
    const Bytes data(100, 7);
    // /dev/null accepts the write; only the flush has to fail.
    file.WriteExactly(data.data(), data.size());
    const auto error = IoErrorOf([&] { file.Flush(); });
    ASSERT_TRUE(error) << "/dev/null said its bytes were stored";
    EXPECT_EQ(error->Path(), "/dev/null");
    // rfind at position 0 tests for the prefix, so the error must use the numbered message form.
    EXPECT_EQ(std::string(error->what()).rfind("I/O error ", 0), 0u) << error->what();
}

TEST(ReplaceFileWith, PutsTheNewFileInTheOldOnesPlaceKeepingItsPermissions)
{
    TempDir dir;
    const std::string old = dir.File("old.mpg");
    const std::string fresh = dir.File("old.mpg.unfinished-merge");
    test::WriteBytes(old, test::Pattern(50, 1));
    test::WriteBytes(fresh, test::Pattern(70, 2));
    namespace fs = std::filesystem;
    // Owner read and write plus group read, a distinct set so that keeping it on the replaced file
    // can be observed.
    const auto kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    if (!test::IsWindows())
        fs::permissions(test::ToPath(old), kept);

    // The result's Code is None on success; afterwards the old name holds the 70 new bytes and the
    // new name is gone.
    ASSERT_EQ(platform::ReplaceFileWith(old, fresh).Code, IoCode::None);
    EXPECT_EQ(test::ReadBytes(old), test::Pattern(70, 2));
    EXPECT_FALSE(fs::exists(test::ToPath(fresh)));
    if (!test::IsWindows()) {
        // The replaced file keeps the old file's permission bits, not those the fresh file was
        // written with.
        EXPECT_EQ(fs::status(test::ToPath(old)).permissions(), kept);
    }

    // Nothing to replace: both stay as they were.
    test::WriteBytes(fresh, test::Pattern(80, 3));
    // With no file to replace the call reports some code other than None, and the fresh file keeps
    // its 80 bytes where it was.
    EXPECT_NE(platform::ReplaceFileWith(dir.File("missing.mpg"), fresh).Code, IoCode::None);
    EXPECT_EQ(test::ReadBytes(fresh), test::Pattern(80, 3));
    EXPECT_FALSE(fs::exists(dir.Path() / "missing.mpg"));
}

TEST(RegularFileBehind, IsTheFileAPathLeadsTo)
{
    TempDir dir;
    namespace fs = std::filesystem;
    test::WriteBytes(dir.File("file.mpg"), {1});
    fs::create_directory(dir.Path() / "sub");
    // RegularFileBehind gives a path to the regular file a name leads to, or an empty string.
    const std::string behind = platform::RegularFileBehind(dir.File("file.mpg"));
    EXPECT_FALSE(behind.empty());
    EXPECT_EQ(platform::IdentityOf(behind), platform::IdentityOf(dir.File("file.mpg")));
    // A missing name and a folder both give the empty string.
    EXPECT_EQ(platform::RegularFileBehind(dir.File("missing.mpg")), "");
    EXPECT_EQ(platform::RegularFileBehind(dir.File("sub")), "");

    std::error_code noLinks;
    // The link target runs through sub and back up with "..", and its result must equal the one
    // for the plain name.
    fs::create_symlink(dir.Path() / "sub" / "../file.mpg", dir.Path() / "link.mpg", noLinks);
    // The error_code overload reports a failure to make links instead of throwing, so the test can
    // end early.
    if (noLinks)
        return; // Wine makes no links
    EXPECT_EQ(platform::RegularFileBehind(dir.File("link.mpg")), behind);
    if (fs::exists("/dev/null")) {
        // A name leading to a device is not a regular file, so the result is empty.
        EXPECT_EQ(platform::RegularFileBehind("/dev/null"), "");
    }
}

TEST(KernelCopy, MovesBlocksAndStopsWhereTheKernelStops)
{
    TempDir dir;
    const Bytes data = test::Pattern(300000, 5);
    test::WriteBytes(dir.File("s.vob"), data);
    InputFile source(dir.File("s.vob"));
    OutputFile target(dir.File("t.vob"));

    // KernelCopy moves at most the given count between the native handles and returns how many
    // bytes it moved, which may be fewer, even 0.
    const std::size_t first = platform::KernelCopy(source.Native(), target.Native(), 100000);
    // Whatever the kernel did not move, the caller moves through its buffer; the result is the same.
    Bytes rest(data.size() - first);
    source.ReadExactly(rest.data(), rest.size());
    target.WriteExactly(rest.data(), rest.size());
    EXPECT_LE(first, 100000u);
    // At the end of the source nothing more can move.
    EXPECT_EQ(platform::KernelCopy(source.Native(), target.Native(), 10), 0u);
    target.Close();
    // The target must equal the source whatever the split, for example 100000 moved by the kernel
    // and 200000 through the buffer.
    EXPECT_EQ(test::ReadBytes(dir.File("t.vob")), data);
}

} // namespace
} // namespace splicora
