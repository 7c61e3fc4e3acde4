// SPDX-License-Identifier: GPL-3.0-or-later
// Named pipes, sockets and devices where a file is expected: nothing may wait on them. Every
// case runs in a child process, so a call that blocks fails its test after a few seconds.
#include "box_recorder.h"
#include "child_process_posix.h"
#include "file_io.h"
#include "folder_scan.h"
#include "io_outcome.h"
#include "merge_engine.h"
#include "messages.h"
#include "probe.h"
#include "test_support.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <vector>

namespace splicora
{
namespace
{

namespace fs = std::filesystem;
using test::IoOutcome;
using test::RunInChild;
using test::TempDir;

// The text of the access-denied code, as it appears in merge output.
const std::string Denied = "File access denied";
// What IoOutcome gives for an AccessDenied error: the code's number, then its text.
const std::string AccessDenied = "code 5: " + Denied;

// Each helper makes its special entry inside Dir, which is removed with the fixture.
class SpecialFilesTest : public ::testing::Test
{
protected:
    TempDir Dir;

    std::string Fifo(const std::string& Name)
    {
        const std::string path = Dir.File(Name);
        // A failed mkfifo is recorded as a test failure, but the path is still returned so the
        // caller goes on.
        EXPECT_EQ(mkfifo(path.c_str(), 0666), 0) << std::strerror(errno);
        return path;
    }
    // A bound socket leaves its entry behind when closed.
    std::string Socket(const std::string& Name)
    {
        const std::string path = Dir.File(Name);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path has a fixed size; copying one byte less leaves its zero-filled last byte as the
        // terminator, so a long path is cut rather than overrunning it.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
            << std::strerror(errno);
        close(fd);
        return path;
    }
    std::string Merge(const std::vector<std::string>& Sources, const std::string& Target)
    {
        // The whole merge runs in a child, so a blocking call fails the test; the result is the
        // output BoxesOfMerge records.
        return RunInChild([&] { return test::BoxesOfMerge({WholeFileSources(Sources), Target, false}); });
    }
};

TEST_F(SpecialFilesTest, PipesAndSocketsAreRefusedAtOnceAsSourceAndAsTarget)
{
    // A FIFO open would wait for a peer, so both kinds must be refused with AccessDenied at once,
    // for reading and for writing.
    for (const std::string& path : {Fifo("pipe.vob"), Socket("socket.vob")}) {
        EXPECT_EQ(RunInChild([&] { return IoOutcome([&] { InputFile file(path); }); }), AccessDenied) << path;
        EXPECT_EQ(RunInChild([&] { return IoOutcome([&] { OutputFile file(path); }); }), AccessDenied)
            << path;
    }
}

TEST_F(SpecialFilesTest, CharacterDevicesStillServe)
{
    if (!fs::exists("/dev/null") || !fs::exists("/dev/zero"))
        GTEST_SKIP() << "no /dev/null or /dev/zero";
    // Success comes back as "no error"; any exception becomes its message.
    const std::string outcome = RunInChild([] {
        return IoOutcome([] {
            // The block starts filled with 1s, so any byte the read left untouched fails the zero
            // count.
            std::vector<char> block(100000, 1);
            InputFile zeros("/dev/zero");
            zeros.ReadExactly(block.data(), block.size());
            if (std::count(block.begin(), block.end(), 0) != static_cast<long>(block.size()))
                throw std::runtime_error("/dev/zero gave something else");
            OutputFile sink("/dev/null");
            sink.WriteExactly(block.data(), block.size());
            sink.Close();
        });
    });
    EXPECT_EQ(outcome, "no error");
}

TEST_F(SpecialFilesTest, TerminalDeliversInPiecesAndIsReadWhole)
{
    // A terminal hands over one line per read: the file layer keeps reading until it has all.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        GTEST_SKIP() << "no pseudo-terminals here";
    // ptsname gives the path of the terminal side that the child opens.
    const std::string terminal = ptsname(master);
    const std::string outcome = RunInChild([&] {
        return IoOutcome([&] {
            InputFile file(terminal);
            // The writer sends "abc\n" and then "defgh\n", 100 ms apart, so the 8 bytes come in
            // two pieces of 4 and 6.
            std::thread writer([&] {
                for (const char* piece : {"abc\n", "defgh\n"}) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    if (write(master, piece, std::strlen(piece)) < 0)
                        return;
                }
            });
            char buffer[8] = {};
            // ReadExactly must keep reading past the first 4-byte piece until all 8 have arrived.
            file.ReadExactly(buffer, 8);
            writer.join();
            // The expected bytes are the first piece and 4 bytes of the second.
            if (std::string(buffer, 8) != "abc\ndefg")
                throw std::runtime_error("read " + std::string(buffer, 8));
        });
    });
    close(master);
    EXPECT_EQ(outcome, "no error");
}

TEST_F(SpecialFilesTest, ProbingAPipeIsAccessDenied)
{
    const std::string fifo = Fifo("x.vob");
    // Probing the header must refuse the FIFO instead of waiting on it.
    const std::string outcome = RunInChild([&] { return IoOutcome([&] { ProbeVideoHeader(fifo); }); });
    EXPECT_EQ(outcome, AccessDenied);
}

TEST_F(SpecialFilesTest, FolderScanListsOnlyRegularFilesAndLinksToThem)
{
    test::WriteBytes(Dir.File("plain.vob"), {1});
    fs::create_symlink(Dir.Path() / "plain.vob", Dir.Path() / "link.vob");
    fs::create_symlink(Dir.Path() / "missing.vob", Dir.Path() / "dangling.vob");
    if (fs::exists("/dev/null"))
        fs::create_symlink("/dev/null", Dir.Path() / "device.vob");
    Fifo("pipe.vob");
    Socket("socket.vob");
    fs::create_symlink(Dir.Path() / "pipe.vob", Dir.Path() / "pipelink.vob");

    std::vector<std::string> list;
    ScanFolder(test::PathText(Dir.Path()), list);
    std::sort(list.begin(), list.end());
    // Only the plain file and the link to it are listed; the dangling link, the link to the
    // device, the FIFO, the socket and the link to the FIFO are all left out.
    EXPECT_EQ(list, (std::vector<std::string>{Dir.File("link.vob"), Dir.File("plain.vob")}));
}

TEST_F(SpecialFilesTest, MergeFromAPipeStopsWithAccessDeniedBeforeTheTargetIsCreated)
{
    test::WriteBytes(Dir.File("a.vob"), test::Pattern(3000, 1));
    const std::string target = Dir.File("t.mpg");
    // The second source is a FIFO; the job stops with the denied text on standard error.
    EXPECT_EQ(Merge({Dir.File("a.vob"), Fifo("b.vob")}, target), "standard error " + Denied + "\n");
    // The target never appears, so every source is checked before the target is created.
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(SpecialFilesTest, MergeIntoAPipeStopsWithAccessDenied)
{
    // Far more than a pipe holds, so a write would wait for a reader that never comes.
    test::WriteBytes(Dir.File("a.vob"), test::Pattern(1 << 20, 1));
    // A FIFO as target is refused just as it is as a source.
    EXPECT_EQ(Merge({Dir.File("a.vob")}, Fifo("t.mpg")), "standard error " + Denied + "\n");
}

TEST_F(SpecialFilesTest, MergeIntoTheNullDeviceIsRefused)
{
    // It takes every byte and stores none, so the job cannot end as stored.
    if (!fs::exists("/dev/null"))
        GTEST_SKIP() << "no /dev/null";
    test::WriteBytes(Dir.File("a.vob"), test::Pattern(1 << 20, 1));
    // The refusal uses TargetIsDevice after an "error " prefix, not the standard error form of an
    // IoError.
    EXPECT_EQ(Merge({Dir.File("a.vob")}, "/dev/null"),
              std::string("error ") + english::TargetIsDevice + "\n");
    // The device must still be there, so the merge did not replace or remove its name.
    EXPECT_TRUE(fs::exists("/dev/null"));
}

} // namespace
} // namespace splicora
