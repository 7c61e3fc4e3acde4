// SPDX-License-Identifier: GPL-3.0-or-later
// What a merge's target is on POSIX while it is written and after: nothing of an unfinished join
// is seen by anybody, a killed job leaves nothing, a private file stays private, a folder that
// takes no new file has the join written in place, and a target that no rename could replace is
// refused before the first byte. Real permissions: the cases that need them run as other users.
#include "box_recorder.h"
#include "child_process_posix.h"
#include "merge_engine.h"
#include "messages.h"
#include "platform.h"
#include "test_support.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace splicora
{
namespace
{

namespace fs = std::filesystem;
using test::Bytes;
using test::Pattern;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

constexpr std::size_t Block = 1024;
// Users with no rights of their own: nobody, and two more without names.
constexpr uid_t Nobody = 65534;
constexpr uid_t OtherUser = 65533;
constexpr uid_t ThirdUser = 65532;

std::vector<std::string> NamesIn(const std::string& Folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

Bytes Concat(const std::vector<Bytes>& Parts)
{
    Bytes all;
    for (const auto& part : Parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Runs Action in a child process as User (its group the same number); "<not root>" when this
// process may not change its user.
std::string RunAs(uid_t User, const std::function<std::string()>& Action)
{
    return test::RunInChild([&] {
        if (setgroups(0, nullptr) != 0 || setgid(User) != 0 || setuid(User) != 0)
            return std::string("<not root>");
        return Action();
    });
}

// A host that calls Act at every block reported; answers every question Yes.
class ActingHost : public test::BoxRecorder
{
public:
    std::function<void()> Act;
    void SetProgress(std::int64_t, std::int64_t) override
    {
        if (Act)
            Act();
    }
    bool AskQuestion(const std::string& Text, bool Default) override
    {
        test::BoxRecorder::AskQuestion(Text, Default);
        return true;
    }
};

class MergeTargetPosixTest : public ::testing::Test
{
protected:
    MergeTargetPosixTest()
    {
        // Others may pass through and read the sources, as in a home folder.
        fs::permissions(Dir.Path(),
                        fs::perms::others_read | fs::perms::others_exec | fs::perms::group_read |
                            fs::perms::group_exec,
                        fs::perm_options::add);
        fs::create_directory(Out);
        Sources = WholeFileSources({Source("a.vob", Parts[0]), Source("b.vob", Parts[1])});
    }

    std::string Source(const std::string& Name, const Bytes& Data)
    {
        const std::string path = Dir.File(Name);
        WriteBytes(path, Data);
        return path;
    }

    TempDir Dir;
    // The target's own folder, apart from the sources.
    std::string Out = Dir.File("out");
    const std::vector<Bytes> Parts = {Pattern(5 * Block + 10, 1), Pattern(3 * Block, 2)};
    MergeSources Sources;
};

TEST_F(MergeTargetPosixTest, KilledJobLeavesOnlyWhatWasThereBefore)
{
    const Bytes old = Pattern(700, 9);
    for (const bool replacing : {true, false}) {
        SCOPED_TRACE(replacing ? "replacing a file" : "a new target");
        const std::string target = Out + "/joined.mpg";
        fs::remove(target);
        if (replacing)
            WriteBytes(target, old);
        const std::vector<std::string> before = NamesIn(Out);

        int signal[2];
        ASSERT_EQ(pipe(signal), 0);
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(signal[0]);
            MergeJob job{Sources, target, false, Block};
            ActingHost host;
            int blocks = 0;
            // Halfway through the first source: say so, then wait to be killed.
            host.Act = [&] {
                if (++blocks == 3) {
                    static_cast<void>(write(signal[1], "x", 1));
                    for (;;)
                        pause();
                }
            };
            RunMerge(job, host);
            _exit(1);
        }
        close(signal[1]);
        // A failed check below still ends the child.
        struct Reaper {
            pid_t Child;
            bool Reaped = false;
            ~Reaper()
            {
                if (!Reaped && kill(Child, SIGKILL) == 0)
                    waitpid(Child, nullptr, 0);
            }
        } reaper{child};
        char got = 0;
        ASSERT_EQ(read(signal[0], &got, 1), 1) << "the job never reached its third block";
        close(signal[0]);
        // While written, the join shows under no name at all.
        EXPECT_EQ(NamesIn(Out), before);
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        reaper.Reaped = true;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        EXPECT_EQ(NamesIn(Out), before);
        if (replacing) {
            EXPECT_EQ(ReadBytes(target), old);
        }
    }
}

// The descriptor this process has open on a file of Folder that has no name (or any file there
// that is not one of Known); -1 when none.
int OpenUnfinishedFile(const std::string& Folder, const std::vector<std::string>& Known)
{
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code broken;
        const std::string leads = fs::read_symlink(entry.path(), broken).string();
        if (broken || leads.rfind(Folder + "/", 0) != 0 ||
            std::find(Known.begin(), Known.end(), leads) != Known.end())
            continue;
        return std::stoi(entry.path().filename().string());
    }
    return -1;
}

TEST_F(MergeTargetPosixTest, PrivateTargetsJoinCannotBeReadByAnotherUserWhileWritten)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "reading as another user needs root to become one";
    const mode_t umaskNow = umask(022);
    umask(umaskNow);
    struct Case {
        const char* Name;
        // The old target's bits; -1: no old target.
        int OldMode;
        mode_t WhileWritten;
    };
    const Case cases[] = {
        {"private", 0600, 0600},
        {"group only", 0640, 0640},
        {"for everyone", 0644, 0644},
        {"new", -1, static_cast<mode_t>(0666 & ~umaskNow)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string target = Out + "/joined.mpg";
        fs::remove(target);
        if (c.OldMode >= 0) {
            WriteBytes(target, Pattern(100, 9));
            ASSERT_EQ(chmod(target.c_str(), static_cast<mode_t>(c.OldMode)), 0);
        }
        MergeJob job{Sources, target, false, Block};
        ActingHost host;
        bool looked = false;
        host.Act = [&] {
            if (looked)
                return;
            looked = true;
            const int fd = OpenUnfinishedFile(Out, {target});
            ASSERT_GE(fd, 0) << "no unfinished file open";
            struct stat info {
            };
            ASSERT_EQ(fstat(fd, &info), 0);
            EXPECT_EQ(info.st_mode & 07777, c.WhileWritten);
            // Another user reaches it neither through this process's descriptors nor by any
            // name in the folder.
            const std::string opened = "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(fd);
            const std::string seen = RunAs(Nobody, [&] {
                std::string read;
                for (const std::string& path : {opened}) {
                    const int file = open(path.c_str(), O_RDONLY);
                    if (file >= 0) {
                        read += path + " ";
                        close(file);
                    }
                }
                for (const auto& entry : fs::directory_iterator(Out)) {
                    const int file = open(entry.path().c_str(), O_RDONLY);
                    if (file >= 0 && entry.path() != target) {
                        read += entry.path().string() + " ";
                        close(file);
                    }
                }
                return read;
            });
            EXPECT_EQ(seen, "");
        };
        RunMerge(job, host);
        EXPECT_TRUE(looked);
        EXPECT_EQ(host.Boxes, "information File merging has been completed\n");
        EXPECT_EQ(ReadBytes(target), Concat(Parts));
        struct stat info {
        };
        ASSERT_EQ(stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.OldMode >= 0 ? static_cast<mode_t>(c.OldMode) : c.WhileWritten);
    }
}

// Where the file system has no unnamed files, the join is a named file beside the target, with
// the same bits: another user can open it only where the old file let them read.
TEST_F(MergeTargetPosixTest, NamedUnfinishedFileTakesTheOldFilesBits)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "reading as another user needs root to become one";
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}}) {
        SCOPED_TRACE(mode);
        const std::string old = Out + "/old.mpg";
        const std::string beside = Out + "/old.mpg.unfinished-merge";
        WriteBytes(old, Pattern(10, 1));
        ASSERT_EQ(chmod(old.c_str(), mode), 0);
        ASSERT_EQ(chown(old.c_str(), OtherUser, OtherUser), 0);
        const IoResult<platform::NativeFile> made = platform::CreateNewFile(beside, old);
        ASSERT_EQ(made.Code(), IoCode::None);
        struct stat info {
        };
        ASSERT_EQ(stat(beside.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode);
        EXPECT_EQ(info.st_uid, OtherUser) << "the old file's owner from the start";
        const std::string readable = RunAs(Nobody, [&] {
            const int file = open(beside.c_str(), O_RDONLY);
            if (file >= 0)
                close(file);
            return std::string(file >= 0 ? "read" : "refused");
        });
        EXPECT_EQ(readable, (mode & 0004) != 0 ? "read" : "refused");
        EXPECT_EQ(platform::CloseFile(*made), IoCode::None);
        fs::remove(beside);
    }
}

// How a Cancel ends for each kind of target: the notice says what became of it, and it did.
TEST_F(MergeTargetPosixTest, CancelNoticeSaysWhatBecameOfEachKindOfTarget)
{
    const Bytes old = Pattern(700, 9);
    const Bytes firstBlock(Parts[0].begin(), Parts[0].begin() + Block);
    const std::string target = Out + "/joined.mpg";
    const std::string notice = "File merging has been cancelled\r\n\r\nTarget file \"" + target + "\" ";
    const std::string end = Out + "/elsewhere/end.mpg";
    fs::create_directory(Out + "/elsewhere");
    struct Case {
        const char* Name;
        std::function<bool()> Prepare;
        std::string Notice;
        // What the target's name, or the link's end, then holds; nullopt: nothing is there.
        std::optional<Bytes> Left;
    };
    const auto immutableFolder = [&] {
        WriteBytes(target, old);
        return std::system(("chattr +i '" + Out + "' 2>/dev/null").c_str()) == 0;
    };
    const std::vector<Case> cases = {
        {"new", [] { return true; }, notice + "will be deleted", std::nullopt},
        {"replaced",
         [&] {
             WriteBytes(target, old);
             return true;
         },
         notice + "is left as it was", old},
        {"in place, the folder takes no new file", immutableFolder,
         notice + "was written in place: it keeps the part of the join written so far, and its old content "
                  "is lost",
         firstBlock},
        {"link to nothing",
         [&] {
             fs::create_symlink("elsewhere/end.mpg", target);
             return true;
         },
         notice + "is a link: the part of the join written so far stays in \"" + end + "\", where it leads",
         firstBlock},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove(target);
        fs::remove(end);
        if (!c.Prepare()) {
            std::cout << "[  NOTE    ] " << c.Name << ": no immutable folders here (chattr +i refused)\n";
            continue;
        }
        const std::vector<std::string> before = NamesIn(Out);
        MergeJob job{Sources, target, false, Block};
        struct : ActingHost {
            std::string Notice;
            void ShowWarning(const std::string& Text) override { Notice = Text; }
        } host;
        host.Act = [&] {
            job.Cancelled = true;
        };
        RunMerge(job, host);
        std::system(("chattr -i '" + Out + "' 2>/dev/null").c_str());
        EXPECT_EQ(host.Notice, c.Notice);
        EXPECT_EQ(NamesIn(Out), before) << "nothing of the job's own is left beside the target";
        const std::string holder = std::string(c.Name) == "link to nothing" ? end : target;
        if (c.Left) {
            EXPECT_EQ(ReadBytes(holder), *c.Left);
        } else {
            EXPECT_FALSE(fs::exists(fs::symlink_status(holder)));
        }
    }
    // A device is refused before anything: no Cancel to say anything about.
    MergeJob job{Sources, "/dev/null", false, Block};
    ActingHost host;
    RunMerge(job, host);
    EXPECT_EQ(host.Boxes, std::string("error ") + english::TargetIsDevice + "\n");
}

// A folder that takes no new file, but a target that may be written: joined in place, as before
// the join was written beside the target.
TEST_F(MergeTargetPosixTest, FolderThatTakesNoNewFileHasTheJoinWrittenInPlace)
{
    const std::string target = Out + "/joined.mpg";
    struct Case {
        const char* Name;
        // Locks the folder; false when that cannot be done here.
        std::function<bool()> Lock;
        std::function<void()> Unlock;
        // The user the job runs as.
        uid_t User;
    };
    const Case cases[] = {
        {"0555 folder, run by the target's owner",
         [&] { return chown(target.c_str(), Nobody, Nobody) == 0 && chmod(Out.c_str(), 0555) == 0; },
         [&] { chmod(Out.c_str(), 0755); }, Nobody},
        {"immutable folder, run by root",
         [&] { return std::system(("chattr +i '" + Out + "' 2>/dev/null").c_str()) == 0; },
         [&] { std::system(("chattr -i '" + Out + "'").c_str()); }, 0},
    };
    if (geteuid() != 0)
        GTEST_SKIP() << "changing owners and running as another user need root";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteBytes(target, Pattern(700, 9));
        ASSERT_EQ(chmod(target.c_str(), 0644), 0);
        const auto before = platform::IdentityOf(target);
        if (!c.Lock()) {
            std::cout << "[  NOTE    ] " << c.Name << ": cannot be made here\n";
            continue;
        }
        const std::string boxes = RunAs(c.User, [&] {
            return test::BoxesOfMerge({Sources, target, false, Block});
        });
        c.Unlock();
        EXPECT_EQ(boxes, "information File merging has been completed\n");
        EXPECT_EQ(ReadBytes(target), Concat(Parts));
        EXPECT_EQ(platform::IdentityOf(target), before) << "the same file, written in place";
        EXPECT_EQ(NamesIn(Out), std::vector<std::string>{"joined.mpg"});
    }
}

// A target no rename could replace is refused before any byte: the whole join would otherwise be
// written for nothing.
TEST_F(MergeTargetPosixTest, TargetThatNoRenameCouldReplaceIsRefusedUpFront)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "owners, other users and mounts need root";
    const std::string target = Out + "/joined.mpg";
    const Bytes old = Pattern(700, 9);
    const std::string sticky = std::string(english::TargetInStickyFolder) + "\r\n" + target;
    const std::string mounted = std::string(english::TargetIsMountPoint) + "\r\n" + target;

    // A /tmp-like folder of one user's, a file of another's that everybody may write, and a third
    // user who runs the job.
    WriteBytes(target, old);
    ASSERT_EQ(chown(Out.c_str(), Nobody, Nobody), 0);
    ASSERT_EQ(chmod(Out.c_str(), 01777), 0);
    ASSERT_EQ(chown(target.c_str(), OtherUser, OtherUser), 0);
    ASSERT_EQ(chmod(target.c_str(), 0666), 0);
    EXPECT_EQ(RunAs(ThirdUser,
                    [&] {
                        return test::BoxesOfMerge({Sources, target, false, Block});
                    }),
              "error " + sticky + "\n");
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(NamesIn(Out), std::vector<std::string>{"joined.mpg"});
    // Its owner may rename it there, and so may the folder's.
    for (const uid_t user : {OtherUser, Nobody}) {
        // Root may not open another user's file in a sticky folder either (protected_regular).
        ASSERT_EQ(chmod(Out.c_str(), 0755), 0);
        WriteBytes(target, old);
        ASSERT_EQ(chmod(Out.c_str(), 01777), 0);
        EXPECT_EQ(RunAs(user,
                        [&] {
                            return test::BoxesOfMerge({Sources, target, false, Block});
                        }),
                  "information File merging has been completed\n")
            << user;
        EXPECT_EQ(ReadBytes(target), Concat(Parts)) << user;
    }
    ASSERT_EQ(chmod(Out.c_str(), 0755), 0);

    // A file bind-mounted onto the target: rename() would fail with EBUSY at the end.
    const std::string other = Dir.File("other.mpg");
    WriteBytes(other, old);
    WriteBytes(target, Pattern(5, 5));
    if (std::system(("mount --bind '" + other + "' '" + target + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no bind mounts here";
    const std::string boxes = test::BoxesOfMerge({Sources, target, false, Block});
    std::system(("umount '" + target + "'").c_str());
    EXPECT_EQ(boxes, "error " + mounted + "\n");
    EXPECT_EQ(ReadBytes(other), old);
    EXPECT_EQ(NamesIn(Out), std::vector<std::string>{"joined.mpg"});
}

// A new target's name taken by someone else's file while the join was written: neither is lost.
TEST_F(MergeTargetPosixTest, NameTakenMeanwhileKeepsBothFiles)
{
    const std::string target = Out + "/joined.mpg";
    const Bytes theirs = Pattern(30, 7);
    MergeJob job{Sources, target, false, Block};
    struct : ActingHost {
        std::string Shown;
        void ShowStandardError(const std::string& Message, const std::string&) override { Shown = Message; }
    } host;
    host.Act = [&] {
        if (!fs::exists(target))
            WriteBytes(target, theirs);
    };
    RunMerge(job, host);
    const std::string kept = target + ".unfinished-merge";
    EXPECT_EQ(host.Shown, "Another file took the name of target file \"" + target +
                              "\" while the join was written\r\n\r\nThe join was kept as \"" + kept + "\"");
    EXPECT_EQ(ReadBytes(target), theirs);
    EXPECT_EQ(ReadBytes(kept), Concat(Parts));
}

} // namespace
} // namespace splicora
