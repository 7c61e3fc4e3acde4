#include "file_io.h"
#include "merge_engine.h"
#include "platform.h"
#include "quantity_texts.h"
#include "test_support.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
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

constexpr std::size_t MiB = 1024 * 1024;
constexpr std::size_t Chunk = MergeChunkSize;

// Stands in for the progress window: records what the engine shows and lets a test act at the
// moments the window would handle events.
class RecordingHost : public MergeHost
{
public:
    explicit RecordingHost(MergeJob& Job) : FJob(Job) {}

    std::vector<std::string> Events;
    bool Answer = false;
    std::function<void(const std::string&)> OnAnnounce;
    std::function<void(std::int64_t, std::int64_t)> OnProgress;
    std::function<void()> OnWarning;
    double Clock = 45000.0;
    int ClockReads = 0;

    void AnnounceSource(const std::string& Path) override
    {
        Events.push_back("announce " + Path);
        if (OnAnnounce)
            OnAnnounce(Path);
    }
    void SetProgress(std::int64_t File, std::int64_t Total) override
    {
        Events.push_back("progress " + std::to_string(File) + " " + std::to_string(Total));
        if (OnProgress)
            OnProgress(File, Total);
    }
    std::int64_t FileBarMaximum() override { return 100; }
    std::int64_t TotalBarMaximum() override { return 100; }
    void Finish() override { Events.push_back("finish"); }
    bool AskQuestion(const std::string& Text, bool YesByDefault) override
    {
        Events.push_back("question " + Text + (YesByDefault ? " [yes]" : " [no]"));
        return Answer;
    }
    void ShowError(const std::string& Text) override { Events.push_back("error " + Text); }
    void ShowWarning(const std::string& Text) override
    {
        Events.push_back("warning " + Text);
        if (OnWarning)
            OnWarning();
    }
    void ShowInformation(const std::string& Text) override { Events.push_back("information " + Text); }
    // The file an error names follows a "|".
    void ShowStandardError(const std::string& Message, const std::string& Path) override
    {
        Events.push_back("standard error " + Message + (Path.empty() ? "" : " | " + Path));
    }
    double Now() override
    {
        ++ClockReads;
        return Clock;
    }

    void Cancel() { FJob.FCancelled = true; }
    std::vector<std::string> Progress() const { return Matching("progress "); }
    std::vector<std::string> Announced() const { return Matching("announce "); }
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> boxes;
        for (const auto& e : Events) {
            if (e.rfind("announce ", 0) != 0 && e.rfind("progress ", 0) != 0 && e != "finish")
                boxes.push_back(e);
        }
        return boxes;
    }

private:
    std::vector<std::string> Matching(const std::string& Prefix) const
    {
        std::vector<std::string> found;
        for (const auto& e : Events) {
            if (e.rfind(Prefix, 0) == 0)
                found.push_back(e.substr(Prefix.size()));
        }
        return found;
    }
    MergeJob& FJob;
};

std::string Summary(int Files, std::int64_t Bytes, const std::string& Elapsed = "00:00:00")
{
    return "information File merging has been completed\r\n\r\nMerged files: " + std::to_string(Files) +
           "\r\n\r\nMerged bytes: " + FormatByteSize(Bytes) + "\r\n\r\nElapsed time: " + Elapsed;
}

std::string CancelNotice(const std::string& Target)
{
    return "warning File merging has been cancelled\r\n\r\nTarget file \"" + Target + "\" will be deleted";
}

Bytes Concat(const std::vector<Bytes>& Parts)
{
    Bytes all;
    for (const auto& p : Parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

void MakeSparse(const std::string& Path, std::uintmax_t Size)
{
    WriteBytes(Path, {});
    fs::resize_file(test::ToPath(Path), Size);
}

// Wine writes out the whole length and so will not make a file larger than the free space.
bool MakeSparseBeyondTheFreeSpace(const std::string& Path, std::uintmax_t Size)
{
    WriteBytes(Path, {});
    std::error_code error;
    fs::resize_file(test::ToPath(Path), Size, error);
    return !error || !test::IsWindows();
}

// A size the target's volume cannot hold, with room for other writers meanwhile; a sparse file
// of that size costs nothing.
std::int64_t BeyondTheFreeSpaceFor(const std::string& Target)
{
    const std::int64_t free = GetDiskFree(TargetDrive(Target));
    return (free > 0 ? free : 0) + (std::int64_t{64} << 30);
}

class MergeEngineTest : public ::testing::Test
{
protected:
    TempDir Dir;
    MergeJob Job;
    RecordingHost Host{Job};

    std::string Source(const std::string& Name, const Bytes& Data)
    {
        const std::string path = Dir.File(Name);
        WriteBytes(path, Data);
        return path;
    }
    void Run() { RunMerge(Job, Host); }
    bool TargetExists() const { return fs::exists(test::ToPath(Job.FTargetFile)); }
};

TEST_F(MergeEngineTest, TargetIsTheExactConcatenationAcrossBlockBoundaries)
{
    const std::vector<Bytes> parts = {Pattern(Chunk, 1), Pattern(Chunk + 1, 2), Pattern(0, 3),
                                      Pattern(25 * MiB, 4), Pattern(7, 5)};
    for (std::size_t i = 0; i < parts.size(); ++i)
        Job.FSourceFiles.push_back(Source("part" + std::to_string(i) + ".vob", parts[i]));
    Job.FSourceFiles.push_back(Job.FSourceFiles[4]); // the same path twice is copied twice
    Job.FTargetFile = Dir.File("joined.mpg");
    Source("joined.mpg", Pattern(100, 9)); // an existing target is replaced without a question

    Run();

    std::vector<Bytes> expected = parts;
    expected.push_back(parts[4]);
    EXPECT_EQ(ReadBytes(Job.FTargetFile), Concat(expected));
    for (std::size_t i = 0; i < parts.size(); ++i)
        EXPECT_EQ(ReadBytes(Job.FSourceFiles[i]), parts[i]) << "source " << i << " changed";

    const std::int64_t total = static_cast<std::int64_t>(Concat(expected).size());
    auto figure = [&](std::int64_t done) {
        return std::to_string(100 * done / total);
    };
    const std::int64_t c = Chunk;
    const std::vector<std::string> progress = {"100 " + figure(c), // exactly one chunk: one block
                                               "99 " + figure(2 * c),
                                               "100 " +
                                                   figure(2 * c + 1), // one chunk and one byte: two blocks
                                               "40 " + figure(3 * c + 1),
                                               "80 " + figure(4 * c + 1), // 25 MiB: 40, 80, 100
                                               "100 " + figure(4 * c + 1 + 5 * MiB),
                                               "100 " + figure(total - 7),
                                               "100 100"};
    EXPECT_EQ(Host.Progress(), progress) << "a 0-byte source reports nothing";
    EXPECT_EQ(Host.Announced(), Job.FSourceFiles);
    EXPECT_EQ(Host.Boxes(), std::vector<std::string>{Summary(6, total)});
    EXPECT_EQ(Host.Events.back(), "finish");
}

TEST_F(MergeEngineTest, EmptyJobCreatesAnEmptyTarget)
{
    Job.FTargetFile = Source("existing.mpg", Pattern(1000, 1));
    Run();
    EXPECT_TRUE(ReadBytes(Job.FTargetFile).empty());
    EXPECT_EQ(Host.Events, (std::vector<std::string>{Summary(0, 0), "finish"}));
}

TEST_F(MergeEngineTest, SummaryCountsTheTimeFromTheStart)
{
    Job.FSourceFiles = {Source("a.vob", Pattern(10, 1))};
    Job.FTargetFile = Dir.File("t.mpg");
    Host.Clock = 45000.75; // 18:00
    Host.OnAnnounce = [&](const std::string&) {
        Host.Clock += 0.25 + 3723.0 / 86400;
    }; // across midnight
    Run();
    EXPECT_EQ(Host.Boxes(), std::vector<std::string>{Summary(1, 10, "07:02:03")});
}

struct CancelCase {
    const char* Name;
    int AtProgressCall; // 0: while the first source is announced
    std::uintmax_t TargetSizeAtNotice;
    std::size_t SourcesAnnounced;
};

class MergeCancelTest : public MergeEngineTest, public ::testing::WithParamInterface<CancelCase>
{
};

TEST_P(MergeCancelTest, CancelShowsTheNoticeThenDeletesTheTarget)
{
    const auto& c = GetParam();
    Job.FSourceFiles = {Source("a.vob", Pattern(Chunk + 5, 1)), Source("b.vob", Pattern(3, 2))};
    Job.FTargetFile = Dir.File("t.mpg");
    int calls = 0;
    if (c.AtProgressCall == 0)
        Host.OnAnnounce = [&](const std::string&) {
            Host.Cancel();
        };
    Host.OnProgress = [&](std::int64_t, std::int64_t) {
        if (++calls == c.AtProgressCall)
            Host.Cancel();
    };
    std::uintmax_t sizeAtNotice = 0;
    Host.OnWarning = [&] {
        sizeAtNotice = fs::file_size(test::ToPath(Job.FTargetFile));
    };

    Run();

    // The job stops at once: no source after the cancel is announced or opened.
    EXPECT_EQ(Host.Announced(),
              TArrayOfString(Job.FSourceFiles.begin(),
                             Job.FSourceFiles.begin() + static_cast<long>(c.SourcesAnnounced)));
    EXPECT_EQ(Host.Progress().size(), static_cast<std::size_t>(c.AtProgressCall));
    EXPECT_EQ(Host.Boxes(), std::vector<std::string>{CancelNotice(Job.FTargetFile)});
    EXPECT_EQ(sizeAtNotice, c.TargetSizeAtNotice);
    EXPECT_EQ(Host.Events.back(), "finish");
    EXPECT_FALSE(TargetExists());
}

INSTANTIATE_TEST_SUITE_P(Moments, MergeCancelTest,
                         ::testing::Values(CancelCase{"BeforeTheFirstBlock", 0, 0, 1},
                                           CancelCase{"BetweenBlocks", 1, Chunk, 1},
                                           CancelCase{"AfterTheLastBlock", 3, Chunk + 8, 2}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MergeEngineTest, ErrorsEndTheRunAndKeepWhatWasWritten)
{
    const Bytes first = Pattern(Chunk + 100, 1);
    const std::string missing = Dir.File("missing.vob");
    Job.FSourceFiles = {Source("a.vob", first), missing, Source("c.vob", Pattern(10, 3))};
    Job.FTargetFile = Dir.File("t.mpg");
    Run();
    EXPECT_EQ(Host.Boxes(),
              std::vector<std::string>{"standard error The specified file was not found | " + missing});
    EXPECT_EQ(Host.Events.back(), "finish");
    EXPECT_EQ(ReadBytes(Job.FTargetFile), first);
    EXPECT_EQ(Host.Announced(), (TArrayOfString{Job.FSourceFiles[0], missing}));
}

TEST_F(MergeEngineTest, CancelBeforeAMissingSourceStaysACancel)
{
    const std::string missing = Dir.File("missing.vob");
    Job.FSourceFiles = {Source("a.vob", Pattern(Chunk + 100, 1)), Source("b.vob", Pattern(10, 2)), missing};
    Job.FTargetFile = Dir.File("t.mpg");
    Host.OnProgress = [&](std::int64_t, std::int64_t) {
        Host.Cancel();
    };
    Run();
    EXPECT_EQ(Host.Boxes(), std::vector<std::string>{CancelNotice(Job.FTargetFile)});
    EXPECT_EQ(Host.Announced(), TArrayOfString{Job.FSourceFiles[0]});
    EXPECT_FALSE(TargetExists());
}

TEST_F(MergeEngineTest, SourceThatShrinksAfterTheSizePassFailsWithCode100)
{
    const Bytes data = Pattern(25 * MiB, 1);
    Job.FSourceFiles = {Source("a.vob", data)};
    Job.FTargetFile = Dir.File("t.mpg");
    Host.OnProgress = [&](std::int64_t, std::int64_t) {
        fs::resize_file(test::ToPath(Job.FSourceFiles[0]), 15 * MiB);
    };
    Run();
    EXPECT_EQ(Host.Boxes(),
              std::vector<std::string>{"standard error Read beyond end of file | " + Job.FSourceFiles[0]});
    EXPECT_EQ(ReadBytes(Job.FTargetFile), Bytes(data.begin(), data.begin() + Chunk))
        << "nothing of the failing block is written";
}

TEST_F(MergeEngineTest, SourceIsCopiedAtItsSizeWhenOpened)
{
    // Grown after the size pass, before its turn: the opened file's size counts, and the bars
    // still end at 100. Grown while copied: only the size at opening is copied.
    const Bytes data = Pattern(Chunk + 10, 1);
    const Bytes grown = Concat({data, Pattern(50, 2)});
    Job.FSourceFiles = {Source("a.vob", data), Source("b.vob", data)};
    Job.FTargetFile = Dir.File("t.mpg");
    Host.OnAnnounce = [&](const std::string& path) {
        if (path == Job.FSourceFiles[0])
            WriteBytes(path, grown);
    };
    bool appended = false;
    Host.OnProgress = [&](std::int64_t, std::int64_t) {
        if (Host.Announced().size() == 2 && !appended) {
            appended = true;
            WriteBytes(Job.FSourceFiles[1], grown);
        }
    };
    Run();
    EXPECT_EQ(ReadBytes(Job.FTargetFile), Concat({grown, data}));
    EXPECT_EQ(Host.Progress().back(), "100 100");
    EXPECT_EQ(Host.Boxes(),
              std::vector<std::string>{Summary(2, static_cast<std::int64_t>(grown.size() + data.size()))});
}

TEST_F(MergeEngineTest, NegativeTotalGivesATotalFigureOfZero)
{
    // Two missing sources (-1 each) outweigh a one-byte source: no division by a total of -1.
    Job.FSourceFiles = {Source("a.vob", Pattern(1, 1)), Dir.File("gone1.vob"), Dir.File("gone2.vob")};
    Job.FTargetFile = Dir.File("t.mpg");
    Host.Answer = true; // free space never falls short of a negative total, so no question comes
    Run();
    EXPECT_EQ(Host.Progress(), std::vector<std::string>{"100 0"});
    EXPECT_EQ(Host.Boxes(), std::vector<std::string>{"standard error The specified file was not found | " +
                                                     Job.FSourceFiles[1]});
}

TEST_F(MergeEngineTest, TargetThatIsOneOfTheSourcesIsRefused)
{
    const Bytes data = Pattern(1000, 1);
    const std::string source = Source("a.vob", data);
    const std::string link = Dir.File("link.mpg");
    const std::string hard = Dir.File("hard.mpg");
    std::vector<std::string> targets = {source, Dir.File(".") + "/a.vob"};
    // Wine has no symbolic links; everywhere else both kinds of link must be refused too.
    std::error_code noLinks;
    fs::create_symlink(test::ToPath(source), test::ToPath(link), noLinks);
    if (!noLinks || !test::IsWindows())
        targets.push_back(link);
    fs::create_hard_link(test::ToPath(source), test::ToPath(hard), noLinks);
    if (!noLinks || !test::IsWindows())
        targets.push_back(hard);

    for (const auto& target : targets) {
        MergeJob job{{Source("b.vob", Pattern(10, 2)), source}, target, false};
        RecordingHost host(job);
        RunMerge(job, host);
        EXPECT_EQ(host.Events, (std::vector<std::string>{
                                   "error Target file is one of the files to merge\r\n" + target, "finish"}))
            << target;
        EXPECT_EQ(ReadBytes(source), data) << target;
    }
}

TEST_F(MergeEngineTest, ShortOfSpaceAsksFirstAndNoCreatesNothing)
{
    // A sparse source far larger than any free space here.
    const std::string huge = Dir.File("huge.vob");
    Job.FTargetFile = Dir.File("t.mpg");
    const std::int64_t size = BeyondTheFreeSpaceFor(Job.FTargetFile);
    if (!MakeSparseBeyondTheFreeSpace(huge, static_cast<std::uintmax_t>(size)))
        GTEST_SKIP() << "no sparse files larger than the free space here";
    Job.FSourceFiles = {huge};
    Run();

    ASSERT_EQ(Host.Events.size(), 2u);
    const std::string& question = Host.Events[0];
    EXPECT_EQ(question.rfind("question Not enough free space on disk \"", 0), 0u) << question;
    EXPECT_NE(question.find("\"\r\n\r\nRequired space: " + FormatByteSize(size) + "\r\n\r\nFree space: "),
              std::string::npos);
    EXPECT_NE(question.find("\r\n\r\nDo you want to continue? [no]"), std::string::npos);
    EXPECT_EQ(Host.Events[1], "finish");
    EXPECT_FALSE(TargetExists());
}

TEST_F(MergeEngineTest, YesToTheQuestionGoesOnAndRestartsTheClock)
{
    const std::string huge = Dir.File("huge.vob");
    if (!MakeSparseBeyondTheFreeSpace(huge,
                                      static_cast<std::uintmax_t>(BeyondTheFreeSpaceFor(Dir.File("t.mpg")))))
        GTEST_SKIP() << "no sparse files larger than the free space here";
    const Bytes first = Pattern(5, 1);
    Job.FSourceFiles = {Source("a.vob", first), huge};
    Job.FTargetFile = Dir.File("t.mpg");
    Host.Answer = true;
    int clockReadsAtFirstSource = 0;
    Bytes targetWhenCancelled;
    Host.OnAnnounce = [&](const std::string& path) {
        if (path == huge) {
            targetWhenCancelled = ReadBytes(Job.FTargetFile);
            Host.Cancel();
        } else {
            clockReadsAtFirstSource = Host.ClockReads;
        }
    };
    Run();
    EXPECT_EQ(clockReadsAtFirstSource, 2) << "the clock is read again once the question is answered";
    EXPECT_EQ(targetWhenCancelled, first);
    ASSERT_EQ(Host.Boxes().size(), 2u);
    EXPECT_EQ(Host.Boxes().back(), CancelNotice(Job.FTargetFile));
    EXPECT_FALSE(TargetExists());
}

TEST_F(MergeEngineTest, FullDiskIsReportedAndKeepsTheTarget)
{
    // A device whose free space looks plentiful and whose every write fails. Wine shows the host's
    // as Z:\dev\full, and Windows reports a full disk with its own code 112. A POSIX program
    // refuses a device as target: there the file-size limit stands for a full disk (ResourceLimits).
    if (!test::IsWindows())
        GTEST_SKIP() << "a device is refused as target here";
    const std::string device = "Z:\\dev\\full";
    const std::string message = "I/O error 112";
    if (GetFileSize64(device) < 0)
        GTEST_SKIP() << "no " << device << " on this system";
    Job.FSourceFiles = {Source("a.vob", Pattern(3 * MiB, 1))};
    Job.FTargetFile = device;
    Run();
    EXPECT_EQ(Host.Boxes(), std::vector<std::string>{"standard error " + message + " | " + device});
    EXPECT_GE(GetFileSize64(device), 0) << "the target is kept";
}

TEST_F(MergeEngineTest, TargetInAMissingFolderIsReportedAndNothingIsCopied)
{
    Job.FSourceFiles = {Source("a.vob", Pattern(10, 1))};
    Job.FTargetFile = Dir.File("no-such-folder/t.mpg");
    Run();
    ASSERT_EQ(Host.Boxes().size(), 1u);
    EXPECT_EQ(Host.Boxes()[0].rfind("standard error ", 0), 0u);
    EXPECT_TRUE(Host.Boxes()[0].ends_with(" | " + Job.FTargetFile)) << "the target is named";
    EXPECT_TRUE(Host.Announced().empty());
}

TEST_F(MergeEngineTest, CountsPastFourGibibytesStayExact)
{
    // A sparse source costs little to make; copying it writes the whole size.
    const std::uintmax_t size = (std::uintmax_t{9} << 29) + 12345; // 4.5 GiB and a bit
    const std::string big = Dir.File("big.vob");
    MakeSparse(big, size);
    Job.FSourceFiles = {big, Source("tail.vob", Pattern(3, 1))};
    Job.FTargetFile = Dir.File("t.mpg");
    Run();

    EXPECT_EQ(fs::file_size(test::ToPath(Job.FTargetFile)), size + 3);
    const auto progress = Host.Progress();
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress[progress.size() - 2], "100 99");
    EXPECT_EQ(progress.back(), "100 100");
    EXPECT_EQ(Host.Boxes(), std::vector<std::string>{Summary(2, static_cast<std::int64_t>(size + 3))});
}

} // namespace
} // namespace splicora
