// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_io.h"
#include "merge_engine.h"
#include "platform.h"
#include "quantity_texts.h"
#include "test_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// Sizes in bytes, so the expectations below can be written as block multiples such as 25 * KiB,
// which is 2.5 blocks.
constexpr std::size_t KiB = 1024;
constexpr std::size_t MiB = 1024 * KiB;
// The block length of most tests: what a 10 MiB block shows of boundaries, figures and Cancel,
// a 10 KiB one shows as well.
constexpr std::size_t Block = 10 * KiB;

// Stands in for the progress window: records what the engine shows and lets a test act at the
// moments the window would handle events.
class RecordingHost : public MergeHost
{
public:
    // The host keeps a reference to the job so that Cancel can set the job's flag from inside a
    // hook while RunMerge runs; the job must outlive the host.
    explicit RecordingHost(MergeJob& Job) : job(Job) {}

    // Every host call in the order the engine made it, each prefixed with its kind ("announce ",
    // "progress ", "question ", "error ", "warning ", "information ", "standard error ",
    // "finish"); Progress, Announced and Boxes filter this list.
    std::vector<std::string> Events;
    // What AskQuestion returns for every question; false means No, which the space tests expect to
    // stop the job with nothing created.
    bool Answer = false;
    // Hooks that let a test act at a source's turn, at a reported figure or at a warning. Each may
    // be left empty.
    std::function<void(const std::string&)> OnAnnounce;
    std::function<void(std::int64_t, std::int64_t)> OnProgress;
    std::function<void()> OnWarning;
    // Now returns this value, which counts in days: SummaryCountsTheTimeFromTheStart adds 0.25
    // plus 3723/86400 and expects an elapsed 07:02:03, that is six hours plus 1:02:03.
    double Clock = 45000.0;
    // How often the engine has read the clock; YesToTheQuestionGoesOnAndRestartsTheClock checks it
    // to show the clock is read again after the answer.
    int ClockReads = 0;

    // Records first and calls the hook afterwards, so a hook that cancels or changes a file acts
    // after the announcement is already in Events.
    void AnnounceSource(const std::string& Path) override
    {
        Events.push_back("announce " + Path);
        if (OnAnnounce)
            OnAnnounce(Path);
    }
    // With both bar maxima at 100, File and Total are percentages truncated toward zero, as the
    // expectations compute them with 100 * done / total.
    void SetProgress(std::int64_t File, std::int64_t Total) override
    {
        Events.push_back("progress " + std::to_string(File) + " " + std::to_string(Total));
        if (OnProgress)
            OnProgress(File, Total);
    }
    // Fixed maxima of 100 for both bars make every figure the tests expect a whole percentage.
    std::int64_t FileBarMaximum() override { return 100; }
    std::int64_t TotalBarMaximum() override { return 100; }
    void Finish() override { Events.push_back("finish"); }
    // The default answer is recorded as " [yes]" or " [no]", so a test can check which one the
    // engine proposes.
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
        // With an empty Path the record ends at the message, with no " | " part.
        Events.push_back("standard error " + Message + (Path.empty() ? "" : " | " + Path));
    }
    // Counts each read before returning the current Clock, which stays fixed unless a test
    // advances it.
    double Now() override
    {
        ++ClockReads;
        return Clock;
    }

    // Sets the job's Cancelled flag; the tests call it from inside hooks, so the engine sees it in
    // the middle of a run.
    void Cancel() { job.Cancelled = true; }
    // The "File Total" pairs in order, with the "progress " prefix stripped.
    std::vector<std::string> Progress() const { return Matching("progress "); }
    std::vector<std::string> Announced() const { return Matching("announce "); }
    // Everything shown to the user as a box (questions, errors, warnings, information), leaving
    // out announcements, progress and finish.
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> boxes;
        for (const auto& e : Events) {
            // rfind(prefix, 0) == 0 is a starts-with test: it only looks for a match at position
            // 0.
            if (e.rfind("announce ", 0) != 0 && e.rfind("progress ", 0) != 0 && e != "finish")
                boxes.push_back(e);
        }
        return boxes;
    }

private:
    // The events that start with Prefix, with the prefix removed.
    std::vector<std::string> Matching(const std::string& Prefix) const
    {
        std::vector<std::string> found;
        for (const auto& e : Events) {
            if (e.rfind(Prefix, 0) == 0)
                found.push_back(e.substr(Prefix.size()));
        }
        return found;
    }
    MergeJob& job;
};

// The rows' names in job order, which is what the engine announces, one per row.
PathList NamesOf(const MergeSources& Sources)
{
    PathList names;
    for (const auto& source : Sources)
        names.push_back(source.Name);
    return names;
}

// The information box for a completed join: the row count, the byte count through FormatByteSize,
// and the elapsed time. The time defaults to zero because the host's clock stands still unless a
// test moves it.
std::string Summary(int Files, std::int64_t Bytes, const std::string& Elapsed = "00:00:00")
{
    return "information File merging has been completed\r\n\r\nMerged files: " + std::to_string(Files) +
           "\r\n\r\nMerged bytes: " + FormatByteSize(Bytes) + "\r\n\r\nElapsed time: " + Elapsed;
}

// The warning for a cancelled job whose target it created; CancelCase tests expect the file gone
// afterward.
std::string CancelNotice(const std::string& Target)
{
    return "warning File merging has been cancelled\r\n\r\nTarget file \"" + Target + "\" will be deleted";
}

// All of Parts joined in order; the expected content of a target.
Bytes Concat(const std::vector<Bytes>& Parts)
{
    Bytes all;
    for (const auto& p : Parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Creates an empty file, then sets its length with resize_file, so no data is written and the file
// system may leave it sparse.
void MakeSparse(const std::string& Path, std::uintmax_t Size)
{
    WriteBytes(Path, {});
    fs::resize_file(test::ToPath(Path), Size);
}

// Wine writes out the whole length and so will not make a file larger than the free space.
bool MakeSparseBeyondTheFreeSpace(const std::string& Path, std::uintmax_t Size)
{
    // Returns false only when the resize fails under Windows, which makes the caller skip its
    // test.
    WriteBytes(Path, {});
    std::error_code error;
    fs::resize_file(test::ToPath(Path), Size, error);
    return !error || !test::IsWindows();
}

// A size the target's volume cannot hold, with room for other writers meanwhile; a sparse file
// of that size costs nothing.
std::int64_t BeyondTheFreeSpaceFor(const std::string& Target)
{
    // A free space that is zero or negative counts as 0; 64 GiB is added on top. For example, 10
    // GiB free gives 74 GiB.
    const std::int64_t free = GetDiskFree(TargetDrive(Target));
    return (free > 0 ? free : 0) + (std::int64_t{64} << 30);
}

class MergeEngineTest : public ::testing::Test
{
protected:
    // Every fixture test starts with 10 KiB blocks, so progress steps come every Block bytes.
    MergeEngineTest() { Job.BlockLength = Block; }

    TempDir Dir;
    MergeJob Job;
    // Declared after Job, because members are built in order of declaration and the host binds its
    // reference to Job.
    RecordingHost Host{Job};

    // Writes Data to Name in the test's folder and returns the full path, so it can be used
    // directly as a source or a target.
    std::string Source(const std::string& Name, const Bytes& Data)
    {
        const std::string path = Dir.File(Name);
        WriteBytes(path, Data);
        return path;
    }
    // Runs the fixture's Job through the fixture's Host; tests that need a second job build their
    // own MergeJob and RecordingHost pair.
    void Run() { RunMerge(Job, Host); }
    bool TargetExists() const { return fs::exists(test::ToPath(Job.TargetFile)); }
    // The names in the test's folder, sorted: a job leaves no file of its own behind.
    std::vector<std::string> Names() const { return NamesIn(Dir.Path()); }
    // Static so the tests can list other folders too, such as the store folder or the small
    // volume.
    static std::vector<std::string> NamesIn(const fs::path& Folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder))
            names.push_back(test::PathText(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(MergeEngineTest, TargetIsTheExactConcatenationAcrossBlockBoundaries)
{
    // Sizes around the boundary: exactly one block, one block and a byte, empty, 2.5 blocks, and a
    // few bytes.
    const std::vector<Bytes> parts = {Pattern(Block, 1), Pattern(Block + 1, 2), Pattern(0, 3),
                                      Pattern(25 * KiB, 4), Pattern(7, 5)};
    for (std::size_t i = 0; i < parts.size(); ++i)
        Job.Sources.push_back({Source("part" + std::to_string(i) + ".vob", parts[i]), {}});
    // Duplicate rows are allowed; the expected target and the summary count of 6 include the copy.
    Job.Sources.push_back(Job.Sources[4]); // the same path twice is copied twice
    Job.TargetFile = Dir.File("joined.mpg");
    // Pre-fills the target with other bytes; the exact-content check below proves they are all
    // replaced.
    Source("joined.mpg", Pattern(100, 9)); // an existing target is replaced without a question

    Run();

    std::vector<Bytes> expected = parts;
    expected.push_back(parts[4]);
    EXPECT_EQ(ReadBytes(Job.TargetFile), Concat(expected));
    for (std::size_t i = 0; i < parts.size(); ++i)
        EXPECT_EQ(ReadBytes(Job.Sources[i].Name), parts[i]) << "source " << i << " changed";

    // The total covers the duplicated row, so the last total figure only reaches 100 at the end.
    const std::int64_t total = static_cast<std::int64_t>(Concat(expected).size());
    // The total bar's expected figure after done bytes, truncated. For example, 2 * Block of a
    // total above 70 KiB gives a small whole number.
    auto figure = [&](std::int64_t done) {
        return std::to_string(100 * done / total);
    };
    const std::int64_t c = Block;
    // Block + 1 bytes report 99 after the first block, since 100 * Block / (Block + 1) truncates
    // to 99, then 100 for the last byte. The 25 KiB part steps 40, 80 and 100 at 10, 20 and 25
    // KiB.
    const std::vector<std::string> progress = {"100 " + figure(c), // exactly one block: one step
                                               "99 " + figure(2 * c),
                                               "100 " + figure(2 * c + 1), // a block and a byte: two steps
                                               "40 " + figure(3 * c + 1),
                                               "80 " + figure(4 * c + 1), // 2.5 blocks: 40, 80, 100
                                               "100 " + figure(4 * c + 1 + 5 * KiB),
                                               "100 " + figure(total - 7),
                                               "100 100"};
    // The empty third part adds no progress entry, although it is still announced, as the next
    // check shows.
    EXPECT_EQ(Host.Progress(), progress) << "a 0-byte source reports nothing";
    EXPECT_EQ(Host.Announced(), NamesOf(Job.Sources));
    // One box only: the summary, with six rows and every byte counted.
    EXPECT_EQ(Host.Boxes(), std::vector<std::string>{Summary(6, total)});
    EXPECT_EQ(Host.Events.back(), "finish");
}

TEST_F(MergeEngineTest, BlocksAreTenMebibytesUnlessTheJobSaysOtherwise)
{
    // The one case on the real length; a sparse source costs nothing to make.
    EXPECT_EQ(MergeJob{}.BlockLength, std::size_t{10 * MiB});
    // Restores the default block length for this case only; the fixture's constructor had set
    // Block.
    Job.BlockLength = MergeJob{}.BlockLength;
    const std::string source = Dir.File("a.vob");
    MakeSparse(source, 25 * MiB);
    Job.Sources = WholeFileSources({source});
    Job.TargetFile = Dir.File("t.mpg");
    Run();
    // 25 MiB in 10 MiB blocks gives three steps: 10, 20 and 25 MiB, that is 40, 80 and 100.
    EXPECT_EQ(Host.Progress(), (std::vector<std::string>{"40 40", "80 80", "100 100"}));
    EXPECT_EQ(fs::file_size(test::ToPath(Job.TargetFile)), 25 * MiB);

    // Lengths outside 1 to 10 MiB are taken as the nearest of the two.
    const std::string small = Source("small.vob", Pattern(3, 1));
    // Length 0 with a 3-byte source must give three steps, so the length becomes one byte. 11 MiB
    // with the 25 MiB source must also give three, so it becomes 10 MiB.
    for (const auto& [length, path] : {std::pair{std::size_t{0}, small}, std::pair{11 * MiB, source}}) {
        // Sources, target, a flag left false, and the block length under test; each case writes to
        // its own target.
        MergeJob job{WholeFileSources({path}), Dir.File("t" + std::to_string(length) + ".mpg"), false,
                     length};
        RecordingHost host(job);
        RunMerge(job, host);
        EXPECT_EQ(host.Progress().size(), 3u) << length;
        EXPECT_EQ(host.Progress().back(), "100 100") << length;
    }
}

// No sources: the existing 1000-byte target is emptied, with no announcement or progress, only a
// summary of zero rows.
TEST_F(MergeEngineTest, EmptyJobCreatesAnEmptyTarget)
{
    Job.TargetFile = Source("existing.mpg", Pattern(1000, 1));
    Run();
    EXPECT_TRUE(ReadBytes(Job.TargetFile).empty());
    // The exact event list also proves that no question is asked and no progress is reported.
    EXPECT_EQ(Host.Events, (std::vector<std::string>{Summary(0, 0), "finish"}));
}

TEST_F(MergeEngineTest, SummaryCountsTheTimeFromTheStart)
{
    Job.Sources = WholeFileSources({Source("a.vob", Pattern(10, 1))});
    Job.TargetFile = Dir.File("t.mpg");
    // The summary's elapsed time runs across the day boundary.
    Host.Clock = 45000.75; // 18:00
    Host.OnAnnounce = [&](const std::string&) {
        // Moves the clock once, at the only announcement, by six hours plus 1:02:03; the elapsed
        // time is the difference from the start value.
        Host.Clock += 0.25 + 3723.0 / 86400;
    }; // across midnight
    Run();
    EXPECT_EQ(Host.Boxes(), std::vector<std::string>{Summary(1, 10, "07:02:03")});
}

// One moment of cancelling and what must be true when the warning appears.
struct CancelCase {
    const char* Name;
    // N: cancel at the Nth SetProgress call.
    int AtProgressCall; // 0: while the first source is announced
    // The target's length when the cancel warning is shown: the target still exists then and is
    // deleted afterward.
    std::uintmax_t TargetSizeAtNotice;
    // How many rows the engine announced before it stopped.
    std::size_t SourcesAnnounced;
};

class MergeCancelTest : public MergeEngineTest, public ::testing::WithParamInterface<CancelCase>
{
};

TEST_P(MergeCancelTest, CancelShowsTheNoticeThenDeletesTheTarget)
{
    const auto& c = GetParam();
    // a.vob needs two blocks (Block and 5 bytes) and b.vob one, so there are three progress calls
    // in all.
    Job.Sources = WholeFileSources({Source("a.vob", Pattern(Block + 5, 1)), Source("b.vob", Pattern(3, 2))});
    Job.TargetFile = Dir.File("t.mpg");
    int calls = 0;
    if (c.AtProgressCall == 0)
        Host.OnAnnounce = [&](const std::string&) {
            Host.Cancel();
        };
    // Counts SetProgress calls and cancels at the one the case names; with AtProgressCall 0 it
    // never cancels.
    Host.OnProgress = [&](std::int64_t, std::int64_t) {
        if (++calls == c.AtProgressCall)
            Host.Cancel();
    };
    std::uintmax_t sizeAtNotice = 0;
    // Reads the target's size at the moment of the warning, which shows how many bytes had been
    // written when the job stopped.
    Host.OnWarning = [&] {
        sizeAtNotice = fs::file_size(test::ToPath(Job.TargetFile));
    };

    Run();

    // The job stops at once: no source after the cancel is announced or opened.
    const PathList names = NamesOf(Job.Sources);
    EXPECT_EQ(Host.Announced(),
              PathList(names.begin(), names.begin() + static_cast<long>(c.SourcesAnnounced)));
    // No progress is reported after the cancelling call.
    EXPECT_EQ(Host.Progress().size(), static_cast<std::size_t>(c.AtProgressCall));
    EXPECT_EQ(Host.Boxes(), std::vector<std::string>{CancelNotice(Job.TargetFile)});
    EXPECT_EQ(sizeAtNotice, c.TargetSizeAtNotice);
    EXPECT_EQ(Host.Events.back(), "finish");
    EXPECT_FALSE(TargetExists());
    // Only the two sources remain: the target is deleted and no other file is left.
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.vob", "b.vob"}));
}

INSTANTIATE_TEST_SUITE_P(Moments, MergeCancelTest,
                         ::testing::Values(CancelCase{"BeforeTheFirstBlock", 0, 0, 1},
                                           CancelCase{"BetweenBlocks", 1, Block, 1},
                                           CancelCase{"AfterTheLastBlock", 3, Block + 8, 2}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MergeEngineTest, SourceThatCannotBeOpenedEndsTheJobBeforeTheTargetIsTouched)
{
    // Every source is opened once before the target is created: one that cannot be read stops
    // the job with the error naming it, and no byte of the sources before it is written.
    const std::string missing = Dir.File("missing.vob");
    const std::string unreadable = Dir.File("unreadable.vob");
    // Unreadable files cannot always be made (for example as root), so those cases are added only
    // when it worked.
    const bool haveUnreadable = test::MakeUnreadableFile(unreadable);
    // Longer than a block, so a write before the check would show up in the target.
    const std::string first = Source("a.vob", Pattern(Block + 100, 1));
    const std::string last = Source("c.vob", Pattern(10, 3));
    const Bytes old = Pattern(64, 9);
    struct Case {
        std::string Bad;
        std::string Message;
        bool ExistingTarget;
    };
    std::vector<Case> cases = {{missing, "The specified file was not found", false},
                               {missing, "The specified file was not found", true}};
    if (haveUnreadable) {
        cases.push_back({unreadable, "File access denied", false});
        cases.push_back({unreadable, "File access denied", true});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bad + (c.ExistingTarget ? " over an existing target" : ""));
        const std::string target = Dir.File("t.mpg");
        // Removes the previous case's target, so that ExistingTarget alone decides whether one is
        // there.
        fs::remove(test::ToPath(target));
        if (c.ExistingTarget)
            WriteBytes(target, old);
        // Two missing sources (-1 each) outweigh a small one: still no block, no figure.
        MergeJob job{WholeFileSources({first, c.Bad, last, missing}), target, false, Block};
        RecordingHost host(job);
        RunMerge(job, host);
        // The error box and finish are the only events: no question, no announcement, no progress.
        EXPECT_EQ(host.Events,
                  (std::vector<std::string>{"standard error " + c.Message + " | " + c.Bad, "finish"}));
        // A new target is never created, and an existing one keeps its old bytes.
        EXPECT_EQ(fs::exists(test::ToPath(target)), c.ExistingTarget);
        if (c.ExistingTarget) {
            EXPECT_EQ(ReadBytes(target), old);
        }
    }
}

TEST_F(MergeEngineTest, CancelBeforeASourceThatVanishedStaysACancel)
{
    // No source after the cancel is opened, so one deleted meanwhile raises no error.
    Job.Sources = WholeFileSources({Source("a.vob", Pattern(Block + 100, 1)), Source("b.vob", Pattern(10, 2)),
                                    Source("c.vob", Pattern(10, 3))});
    Job.TargetFile = Dir.File("t.mpg");
    Host.OnProgress = [&](std::int64_t, std::int64_t) {
        // Deletes c.vob and cancels at the first figure, while a.vob is still being copied.
        fs::remove(test::ToPath(Job.Sources[2].Name));
        Host.Cancel();
    };
    Run();
    // The cancel notice is the only box: the missing c.vob raises no error.
    EXPECT_EQ(Host.Boxes(), std::vector<std::string>{CancelNotice(Job.TargetFile)});
    // Only a.vob was announced, so neither b.vob nor c.vob was opened.
    EXPECT_EQ(Host.Announced(), PathList{Job.Sources[0].Name});
    EXPECT_FALSE(TargetExists());
}

TEST_F(MergeEngineTest, SourceThatShrinksWhileCopiedFailsWithCode100AndANewTargetKeepsWhatWasWritten)
{
    const Bytes data = Pattern(25 * KiB, 1);
    Job.Sources = WholeFileSources({Source("a.vob", data)});
    Job.TargetFile = Dir.File("t.mpg");
    Host.OnProgress = [&](std::int64_t, std::int64_t) {
        // Shrinks the source to 15 KiB after the first 10 KiB block; reading the second block
        // would need bytes up to 20 KiB, so that read fails.
        fs::resize_file(test::ToPath(Job.Sources[0].Name), 15 * KiB);
    };
    Run();
    EXPECT_EQ(Host.Boxes(),
              std::vector<std::string>{"standard error Read beyond end of file | " + Job.Sources[0].Name});
    // The new target keeps the first block only; none of the failing block is written.
    EXPECT_EQ(ReadBytes(Job.TargetFile), Bytes(data.begin(), data.begin() + Block))
        << "nothing of the failing block is written";
}

TEST_F(MergeEngineTest, SourcesAreJoinedAtTheSizesRecordedWhenTheJobStarts)
{
    // Each source changes between the start and its turn (its announcement), or while copied.
    const Bytes data = Pattern(Block + 10, 1);
    // The grown file is the recorded data plus 50 extra bytes, and the shrunk one keeps only its
    // first 100 bytes.
    const Bytes grown = Concat({data, Pattern(50, 2)});
    const Bytes shrunk(data.begin(), data.begin() + 100);
    const Bytes first = Pattern(20, 3);
    struct Case {
        const char* Name;
        const Bytes* AtTurn;
        const Bytes* WhileCopied;
        bool Fails;
    };
    const Case cases[] = {
        {"grown before its turn: cut at its recorded size", &grown, nullptr, false},
        {"grown while copied", nullptr, &grown, false},
        {"shrunk before its turn: the error names it, none of it is written", &shrunk, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Rewrites b.vob to its original data for each case, since an earlier case changed it.
        const std::string changing = Source("b.vob", data);
        MergeJob job{WholeFileSources({Source("a.vob", first), changing}), Dir.File("t.mpg"), false, Block};
        // Each case writes its own new target, so the failing case's check that only first is
        // there holds.
        fs::remove(test::ToPath(job.TargetFile));
        RecordingHost host(job);
        host.OnAnnounce = [&](const std::string& Path) {
            if (Path == changing && c.AtTurn)
                WriteBytes(changing, *c.AtTurn);
        };
        host.OnProgress = [&](std::int64_t, std::int64_t) {
            // Two announcements mean b.vob is the row being copied now.
            if (host.Announced().size() == 2 && c.WhileCopied)
                WriteBytes(changing, *c.WhileCopied);
        };
        RunMerge(job, host);
        if (c.Fails) {
            EXPECT_EQ(host.Boxes(),
                      std::vector<std::string>{"standard error Read beyond end of file | " + changing});
            // The shrunk file still has 100 bytes, but nothing of it is written: the shortage is
            // found before any block of b.vob is copied.
            EXPECT_EQ(ReadBytes(job.TargetFile), first);
        } else {
            // Both grown cases yield exactly the recorded data, with the 50 extra bytes left out.
            EXPECT_EQ(ReadBytes(job.TargetFile), Concat({first, data}));
            EXPECT_EQ(host.Progress().back(), "100 100");
            EXPECT_EQ(host.Boxes(), std::vector<std::string>{
                                        Summary(2, static_cast<std::int64_t>(first.size() + data.size()))});
        }
    }
}

TEST_F(MergeEngineTest, TargetThatIsOneOfTheSourcesIsRefused)
{
    const Bytes data = Pattern(1000, 1);
    const std::string source = Source("a.vob", data);
    const std::string link = Dir.File("link.mpg");
    const std::string hard = Dir.File("hard.mpg");
    // The same file under a different spelling of its path, through a "." component.
    std::vector<std::string> targets = {source, Dir.File(".") + "/a.vob"};
    // Wine has no symbolic links; everywhere else both kinds of link must be refused too.
    std::error_code noLinks;
    fs::create_symlink(test::ToPath(source), test::ToPath(link), noLinks);
    // The link is added whenever it was made, and on any system other than Windows.
    if (!noLinks || !test::IsWindows())
        targets.push_back(link);
    fs::create_hard_link(test::ToPath(source), test::ToPath(hard), noLinks);
    if (!noLinks || !test::IsWindows())
        targets.push_back(hard);

    for (const auto& target : targets) {
        // One other source comes first, so the refusal must come before any of it is copied; the
        // block length takes the job's default.
        MergeJob job{WholeFileSources({Source("b.vob", Pattern(10, 2)), source}), target, false};
        RecordingHost host(job);
        RunMerge(job, host);
        // Refused with a plain error box naming the target, before any announcement.
        EXPECT_EQ(host.Events, (std::vector<std::string>{
                                   "error Target file is one of the files to merge\r\n" + target, "finish"}))
            << target;
        // The source being refused as target keeps its content in every case.
        EXPECT_EQ(ReadBytes(source), data) << target;
    }
}

TEST_F(MergeEngineTest, ShortOfSpaceAsksFirstAndNoCreatesNothing)
{
    // A sparse source far larger than any free space here.
    const std::string huge = Dir.File("huge.vob");
    Job.TargetFile = Dir.File("t.mpg");
    // The space needed is worked out before the sparse file is made, so it goes past the free
    // space by at least 64 GiB.
    const std::int64_t size = BeyondTheFreeSpaceFor(Job.TargetFile);
    if (!MakeSparseBeyondTheFreeSpace(huge, static_cast<std::uintmax_t>(size)))
        GTEST_SKIP() << "no sparse files larger than the free space here";
    Job.Sources = WholeFileSources({huge});
    // Answer is still false, so the question is answered No.
    Run();

    // Exactly two events: the question and finish, with no announcement or box after the No.
    ASSERT_EQ(Host.Events.size(), 2u);
    const std::string& question = Host.Events[0];
    // Only the fixed parts of the question are checked; the drive name and free space depend on
    // the system.
    EXPECT_EQ(question.rfind("question Not enough free space on disk \"", 0), 0u) << question;
    EXPECT_NE(question.find("\"\r\n\r\nRequired space: " + FormatByteSize(size) + "\r\n\r\nFree space: "),
              std::string::npos);
    // The default answer offered is No.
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
    Job.Sources = WholeFileSources({Source("a.vob", first), huge});
    Job.TargetFile = Dir.File("t.mpg");
    // Yes lets the job go on; the test then cancels it at the huge source's turn to avoid copying
    // it.
    Host.Answer = true;
    int clockReadsAtFirstSource = 0;
    Bytes targetWhenCancelled;
    // At a.vob's turn it records how many clock reads came first; at huge's turn it takes the
    // target's bytes so far and cancels.
    Host.OnAnnounce = [&](const std::string& path) {
        if (path == huge) {
            targetWhenCancelled = ReadBytes(Job.TargetFile);
            Host.Cancel();
        } else {
            clockReadsAtFirstSource = Host.ClockReads;
        }
    };
    Run();
    // Two reads: one at the start and one after the question was answered.
    EXPECT_EQ(clockReadsAtFirstSource, 2) << "the clock is read again once the question is answered";
    // By huge's turn, only a.vob's 5 bytes are in the target.
    EXPECT_EQ(targetWhenCancelled, first);
    // The boxes are the question and the cancel notice.
    ASSERT_EQ(Host.Boxes().size(), 2u);
    EXPECT_EQ(Host.Boxes().back(), CancelNotice(Job.TargetFile));
    EXPECT_FALSE(TargetExists());
}

TEST_F(MergeEngineTest, FullDiskIsReportedAndKeepsTheTarget)
{
    // A device whose free space looks plentiful and whose every write fails. Wine shows the host's
    // as Z:\dev\full, and the file layer reads Windows' ERROR_DISK_FULL as "Disk full". A POSIX program
    // refuses a device as target: there the file-size limit stands for a full disk (ResourceLimits).
    if (!test::IsWindows())
        GTEST_SKIP() << "a device is refused as target here";
    const std::string device = "Z:\\dev\\full";
    const std::string message = "Disk full";
    // A negative size means the device does not exist on this system.
    if (GetFileSize64(device) < 0)
        GTEST_SKIP() << "no " << device << " on this system";
    // 3 MiB, so that the first write is sure to fail.
    Job.Sources = WholeFileSources({Source("a.vob", Pattern(3 * MiB, 1))});
    Job.TargetFile = device;
    Run();
    EXPECT_EQ(Host.Boxes(), std::vector<std::string>{"standard error " + message + " | " + device});
    // The device target is not deleted after the failure.
    EXPECT_GE(GetFileSize64(device), 0) << "the target is kept";
}

TEST_F(MergeEngineTest, FullDiskAfterYesLeavesTheOldTargetWhole)
{
    // SPLICORA_SMALL_VOLUME names a folder on a volume of 1 MiB, made by the test run where it
    // may mount one (a tmpfs, as root); the host's path, also for the Windows build under Wine.
    const char* volume = std::getenv("SPLICORA_SMALL_VOLUME");
    // Skips when the variable is unset or empty.
    if (volume == nullptr || *volume == '\0')
        GTEST_SKIP() << "no small volume mounted for this run (needs root)";
    std::string folder = volume;
    // Under Wine, the host's path is reached through drive Z: with backslashes.
    if (test::IsWindows()) {
        std::replace(folder.begin(), folder.end(), '/', '\\');
        folder = "Z:" + folder;
    }
    // Skips unless the folder exists and has less than 2 MiB free, which the 2 MiB source cannot
    // fit into.
    if (!fs::is_directory(test::ToPath(folder)) || GetDiskFree(folder) >= static_cast<std::int64_t>(2 * MiB))
        GTEST_SKIP() << "no small volume mounted for this run (needs root)";
    const std::string target = folder + platform::PathDelimiter() + "joined.mpg";
    const Bytes old = Pattern(100 * KiB, 9);
    WriteBytes(target, old);
    // Removes the target on every way out of the test, since the volume is not part of the test's
    // temporary folder.
    struct Cleanup {
        std::string Path;
        ~Cleanup() { fs::remove(test::ToPath(Path)); }
    } cleanup{target};
    Job.Sources = WholeFileSources({Source("a.vob", Pattern(2 * MiB, 1))});
    Job.TargetFile = target;
    // Yes to any space question, so the write itself must run out of room.
    Host.Answer = true;
    Run();
    // The space question comes where the volume's own free space is asked; under Wine the drive
    // Z: is the host's root, which has room.
    std::vector<std::string> boxes = Host.Boxes();
    if (!boxes.empty() && boxes.front().rfind("question Not enough free space", 0) == 0)
        boxes.erase(boxes.begin());
    // After any space question, the only box is the full-disk error naming the target.
    EXPECT_EQ(boxes, std::vector<std::string>{"standard error Disk full | " + target});
    // The old 100 KiB file is still whole after the failed join.
    EXPECT_EQ(ReadBytes(target), old);
    // Nothing but the old target remains on the volume.
    EXPECT_EQ(NamesIn(test::ToPath(folder)), std::vector<std::string>{"joined.mpg"});
}

TEST_F(MergeEngineTest, TargetInAMissingFolderIsReportedAndNothingIsCopied)
{
    Job.Sources = WholeFileSources({Source("a.vob", Pattern(10, 1))});
    // The folder does not exist, so the target cannot be created.
    Job.TargetFile = Dir.File("no-such-folder/t.mpg");
    Run();
    ASSERT_EQ(Host.Boxes().size(), 1u);
    EXPECT_EQ(Host.Boxes()[0].rfind("standard error ", 0), 0u);
    // The error names the target, not a source.
    EXPECT_TRUE(Host.Boxes()[0].ends_with(" | " + Job.TargetFile)) << "the target is named";
    // The failure comes before the first row is announced.
    EXPECT_TRUE(Host.Announced().empty());
}

std::string KeptNotice(const std::string& Target)
{
    // The cancel warning when an existing file is being replaced: it stays, unlike the
    // CancelNotice case.
    return "warning File merging has been cancelled\r\n\r\nTarget file \"" + Target + "\" is left as it was";
}

// How a job that replaces an existing file ends: the old file stays whole until the join is.
struct ReplaceCase {
    const char* Name;
    // Act at the first figure reported: cancel, or shrink the source so that its next read fails.
    enum { Complete, Cancel, Fail } Ending;
    // The target is a symbolic link to the stored file, not the file itself.
    bool ThroughALink;
};

class MergeReplaceTest : public MergeEngineTest, public ::testing::WithParamInterface<ReplaceCase>
{
};

TEST_P(MergeReplaceTest, OldFileStaysWholeUntilTheJoinIsStored)
{
    const auto& c = GetParam();
    // The file replaced lives in a folder of its own; the target may be a link to it.
    fs::create_directory(Dir.Path() / "store");
    const std::string stored = Dir.File("store/joined.mpg");
    const Bytes old = Pattern(3 * KiB, 9);
    WriteBytes(stored, old);
    // An unusual mode, so the check below can show the replaced file keeps the old file's mode.
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(test::ToPath(stored), mode);
    // A file of the user's that happens to have the name the job would write to.
    const std::string taken = Dir.File("store/joined.mpg.unfinished-merge");
    WriteBytes(taken, Pattern(5, 8));
    Job.TargetFile = stored;
    if (c.ThroughALink) {
        Job.TargetFile = Dir.File("link.mpg");
        std::error_code noLinks;
        // The link is made in the test folder and points into store, so the job must follow it to
        // reach the stored file.
        fs::create_symlink(test::ToPath(stored), test::ToPath(Job.TargetFile), noLinks);
        if (noLinks)
            GTEST_SKIP() << "no symbolic links here";
    }
    const std::vector<Bytes> parts = {Pattern(Block + 10, 1), Pattern(100, 2)};
    Job.Sources = WholeFileSources({Source("a.vob", parts[0]), Source("b.vob", parts[1])});
    // At the first figure, after the first block, it cancels the job or shrinks a.vob to 5 bytes,
    // so that its next read fails.
    Host.OnProgress = [&](std::int64_t, std::int64_t) {
        if (c.Ending == ReplaceCase::Cancel)
            Host.Cancel();
        if (c.Ending == ReplaceCase::Fail)
            fs::resize_file(test::ToPath(Job.Sources[0].Name), 5);
    };
    // Includes joined.mpg and the user's taken file; the folder must have the same names
    // afterward.
    const auto folderBefore = NamesIn(Dir.Path() / "store");
    Run();

    std::vector<std::string> boxes = {
        Summary(2, static_cast<std::int64_t>(parts[0].size() + parts[1].size()))};
    if (c.Ending == ReplaceCase::Cancel)
        boxes = {KeptNotice(Job.TargetFile)};
    if (c.Ending == ReplaceCase::Fail)
        boxes = {"standard error Read beyond end of file | " + Job.Sources[0].Name};
    EXPECT_EQ(Host.Boxes(), boxes);
    // Only a completed join changes the stored file; a cancelled or failed one leaves the old
    // bytes.
    EXPECT_EQ(ReadBytes(stored), c.Ending == ReplaceCase::Complete ? Concat(parts) : old);
    // No file of the job's is left behind, and the user's file of that name is untouched.
    EXPECT_EQ(NamesIn(Dir.Path() / "store"), folderBefore);
    EXPECT_EQ(ReadBytes(taken), Pattern(5, 8));
    if (!test::IsWindows()) {
        // Permission bits are checked only off Windows.
        EXPECT_EQ(fs::status(test::ToPath(stored)).permissions(), mode);
    }
    if (c.ThroughALink) {
        // The link still points at the stored path and has not been replaced by a plain file.
        EXPECT_EQ(fs::read_symlink(test::ToPath(Job.TargetFile)), test::ToPath(stored)) << "the link stays";
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, MergeReplaceTest,
                         ::testing::Values(ReplaceCase{"Completed", ReplaceCase::Complete, false},
                                           ReplaceCase{"Cancelled", ReplaceCase::Cancel, false},
                                           ReplaceCase{"Failed", ReplaceCase::Fail, false},
                                           ReplaceCase{"CompletedThroughALink", ReplaceCase::Complete, true},
                                           ReplaceCase{"CancelledThroughALink", ReplaceCase::Cancel, true},
                                           ReplaceCase{"FailedThroughALink", ReplaceCase::Fail, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MergeEngineTest, ReadOnlyTargetIsRefusedBeforeAnyByteIsCopied)
{
    const Bytes old = Pattern(40, 9);
    Job.TargetFile = Source("t.mpg", old);
    Job.Sources = WholeFileSources({Source("a.vob", Pattern(Block + 1, 1))});
    // Removes every write bit, so opening the file for writing should fail.
    fs::permissions(test::ToPath(Job.TargetFile),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // An append open that still works off Windows means modes do not block this user, so the test
    // skips.
    if (!test::IsWindows() && std::ofstream(test::ToPath(Job.TargetFile), std::ios::app))
        GTEST_SKIP() << "running as root: modes do not lock files";
    Run();
    // Refused with only an access error, before any announcement.
    EXPECT_EQ(Host.Events,
              (std::vector<std::string>{"standard error File access denied | " + Job.TargetFile, "finish"}));
    // Gives the owner's write bit back once the run is over; the bytes are then checked to be
    // unchanged.
    fs::permissions(test::ToPath(Job.TargetFile), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(ReadBytes(Job.TargetFile), old);
    // No other file is left beside the source and the target.
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.vob", "t.mpg"}));
}

TEST_F(MergeEngineTest, CancelDeletesOnlyTheFileThisJobCreated)
{
    // Someone puts a file of their own at the target's name while the job runs: it stays.
    Job.Sources = WholeFileSources({Source("a.vob", Pattern(Block + 10, 1))});
    Job.TargetFile = Dir.File("t.mpg");
    const std::string movedAway = Dir.File("moved.mpg");
    const Bytes theirs = Pattern(30, 7);
    // Moves the job's file away and writes another file at the target's name, then cancels. The
    // rename may fail, for example on a file open for writing.
    Host.OnProgress = [&](std::int64_t, std::int64_t) {
        std::error_code busy;
        fs::rename(test::ToPath(Job.TargetFile), test::ToPath(movedAway), busy);
        if (!busy)
            WriteBytes(Job.TargetFile, theirs);
        Host.Cancel();
    };
    Run();
    EXPECT_EQ(Host.Boxes(), std::vector<std::string>{CancelNotice(Job.TargetFile)});
    // If the rename worked, the file at the name is not the job's, so the cancel must leave it;
    // otherwise the job's own file is deleted.
    if (fs::exists(test::ToPath(movedAway))) {
        EXPECT_EQ(ReadBytes(Job.TargetFile), theirs);
    } else
        EXPECT_FALSE(TargetExists()) << "a file open for writing may not be renamed here";
}

TEST_F(MergeEngineTest, PosixOnlyADeviceTargetIsNeverDeletedNorReportedStored)
{
    // A private node of the null device: it swallows the join, stores nothing and must survive
    // a Cancel. Making one needs root.
    if (test::IsWindows())
        GTEST_SKIP() << "POSIX devices";
    const std::string node = Dir.File("null-device");
    // A character node with the null device's numbers, 1 and 3; mknod fails without the right
    // privileges, and the test then skips.
    if (std::system(("mknod '" + node + "' c 1 3 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "mknod not allowed here";
    // Runs the job once to its end and once cancelled at the first figure.
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "run to its end");
        MergeJob job{WholeFileSources({Source("a.vob", Pattern(Block + 10, 1))}), node, false, Block};
        RecordingHost host(job);
        if (cancel)
            host.OnProgress = [&](std::int64_t, std::int64_t) {
                host.Cancel();
            };
        RunMerge(job, host);
        // Still a node of kind Other after each run, so it was neither deleted nor replaced by a
        // regular file.
        EXPECT_EQ(platform::KindOfPath(node), platform::PathKind::Other) << "the node is kept";
        // No information box: a completed join is not reported as stored.
        for (const auto& box : host.Boxes())
            EXPECT_EQ(box.rfind("information ", 0), std::string::npos) << "nothing was stored: " << box;
    }
}

TEST_F(MergeEngineTest, SpaceQuestionCountsTheOldTargetAsStillThere)
{
    // The old file is freed only once the join has taken its place, so a join that fits only
    // in the free space plus the old file's is asked about; No leaves the old file alone.
    Job.TargetFile = Dir.File("t.mpg");
    // More than the free space by at least 64 GiB.
    const std::int64_t size = BeyondTheFreeSpaceFor(Job.TargetFile);
    const std::string huge = Dir.File("huge.vob");
    // The old target is sparse and twice as large as the join, so the join fits in the free space
    // plus the old file's size, but not in the free space alone.
    if (!MakeSparseBeyondTheFreeSpace(huge, static_cast<std::uintmax_t>(size)) ||
        !MakeSparseBeyondTheFreeSpace(Job.TargetFile, static_cast<std::uintmax_t>(2 * size)))
        GTEST_SKIP() << "no sparse files larger than the free space here";
    // The old file's identity, checked below to show the same file is still there and was not
    // replaced.
    const auto before = platform::IdentityOf(Job.TargetFile);
    Job.Sources = WholeFileSources({huge});
    Run();
    // The question is the only box, and the No ends the job.
    ASSERT_EQ(Host.Boxes().size(), 1u);
    EXPECT_EQ(Host.Boxes()[0].rfind("question Not enough free space on disk", 0), 0u) << Host.Boxes()[0];
    EXPECT_EQ(platform::IdentityOf(Job.TargetFile), before);
    EXPECT_EQ(fs::file_size(test::ToPath(Job.TargetFile)), static_cast<std::uintmax_t>(2 * size));
    // No file of the job's is left beside the two.
    EXPECT_EQ(Names(), (std::vector<std::string>{"huge.vob", "t.mpg"}));
}

TEST_F(MergeEngineTest, CountsPastFourGibibytesStayExact)
{
    // A sparse source costs little to make; copying it writes the whole size.
    const std::uintmax_t size = (std::uintmax_t{9} << 29) + 12345; // 4.5 GiB and a bit
    const std::string big = Dir.File("big.vob");
    MakeSparse(big, size);
    Job.Sources = WholeFileSources({big, Source("tail.vob", Pattern(3, 1))});
    Job.TargetFile = Dir.File("t.mpg");
    Run();

    EXPECT_EQ(fs::file_size(test::ToPath(Job.TargetFile)), size + 3);
    const auto progress = Host.Progress();
    ASSERT_FALSE(progress.empty());
    // Before the 3-byte tail, the total bar shows 99, because 100 * size / (size + 3) truncates
    // below 100. A count wrapped at 32 bits would give another figure.
    EXPECT_EQ(progress[progress.size() - 2], "100 99");
    EXPECT_EQ(progress.back(), "100 100");
    // The summary's byte count is exact past 4 GiB.
    EXPECT_EQ(Host.Boxes(), std::vector<std::string>{Summary(2, static_cast<std::int64_t>(size + 3))});
}

// A title over three files, as a DVD stores one: its cells' bytes, pieces of the files.
class PieceMergeTest : public MergeEngineTest
{
protected:
    // Members are built in order after the base class, so Dir exists when Source writes these
    // files. The sizes are no multiples of a block.
    const Bytes a = Pattern(3 * Block + 100, 1);
    const Bytes b = Pattern(2 * Block + 7, 2);
    const Bytes c = Pattern(2 * Block + 5000, 3);
    const std::string A = Source("VTS_01_1.VOB", a);
    const std::string B = Source("VTS_01_2.VOB", b);
    const std::string C = Source("VTS_01_3.VOB", c);

    // The content behind a piece's path; any path other than A or B is taken as C's.
    const Bytes& Data(const std::string& Path) const { return Path == A ? a : Path == B ? b : c; }
    // The expected bytes of a row: each piece's ByteCount bytes from FirstByte, in list order.
    Bytes BytesOf(const PieceList& Pieces) const
    {
        Bytes all;
        for (const FilePiece& piece : Pieces) {
            const auto first = Data(piece.Path).begin() + piece.FirstByte;
            all.insert(all.end(), first, first + piece.ByteCount);
        }
        return all;
    }
    // A row under a display name that is no file; the pieces give its bytes, and the name is what
    // is announced.
    static MergeSource Title(PieceList Pieces) { return {"VIDEO_TS · title 3", std::move(Pieces)}; }
};

TEST_F(PieceMergeTest, TitleIsExactlyItsPiecesBytes)
{
    // File sizes let the cases place pieces right at a file's end.
    const auto sizeA = static_cast<std::int64_t>(a.size());
    const auto sizeC = static_cast<std::int64_t>(c.size());
    struct Case {
        const char* Name;
        PieceList Pieces;
    };
    // Pieces are {path, first byte, count}; zero counts, pieces at a file's very end, pieces out
    // of file order and repeated pieces must all copy exactly.
    const Case cases[] = {
        {"a cell crossing from one file into the next", {{A, sizeA - 300, 300}, {B, 0, Block + 500}}},
        {"pieces out of file order", {{C, 100, 2000}, {A, 0, 1000}, {B, 50, Block + 5}, {A, 5, 10}}},
        {"an empty piece between two", {{A, 10, 20}, {B, 7, 0}, {C, 0, 30}}},
        {"pieces at a file's end", {{A, sizeA - 1, 1}, {C, sizeC - 4000, 4000}, {C, sizeC, 0}}},
        {"whole files and the same piece twice",
         {{A, 0, sizeA}, {B, 0, 2 * Block + 7}, {C, 1, 2}, {C, 1, 2}}},
    };
    const Bytes tail = Pattern(33, 4);
    // A second row with an empty piece list, as in the first test, copied as the whole file.
    const std::string plain = Source("plain.mpg", tail);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        MergeJob job{{Title(k.Pieces), {plain, {}}}, Dir.File("t.mpg"), false, Block};
        RecordingHost host(job);
        RunMerge(job, host);
        const Bytes title = BytesOf(k.Pieces);
        EXPECT_EQ(ReadBytes(job.TargetFile), Concat({title, tail}));
        EXPECT_EQ(host.Announced(), (PathList{"VIDEO_TS · title 3", plain}));
        // The file bar ends at 100 even when the row has empty pieces.
        EXPECT_EQ(host.Progress().back(), "100 100");
        // Two rows are counted whatever the number of pieces, and the byte count is the pieces'
        // total plus the tail.
        EXPECT_EQ(host.Boxes(),
                  std::vector<std::string>{Summary(2, static_cast<std::int64_t>(title.size() + tail.size()))})
            << "rows are counted, not pieces";
    }
    // The pieces' files are only read.
    EXPECT_EQ(ReadBytes(A), a);
    EXPECT_EQ(ReadBytes(B), b);
    EXPECT_EQ(ReadBytes(C), c);
}

TEST_F(PieceMergeTest, FileBarRunsOverTheRowAndShortPiecesReportTogether)
{
    // Five pieces of 3000 bytes, 15000 in all: a block's worth, then the rest.
    PieceList pieces;
    for (std::int64_t i = 0; i < 5; ++i)
        pieces.push_back({i % 2 ? B : A, 1000 * i, 3000});
    Job.Sources = {Title(pieces)};
    Job.TargetFile = Dir.File("t.mpg");
    Run();
    // The first figure comes after one block of 10240 bytes of 15000: 100 * 10240 / 15000
    // truncates to 68, on both bars since this is the only row.
    const std::string first = std::to_string(100 * std::int64_t{Block} / 15000);
    // Two reports in all: one per block across the row, not one per piece.
    EXPECT_EQ(Host.Progress(), (std::vector<std::string>{first + " " + first, "100 100"}));
    EXPECT_EQ(ReadBytes(Job.TargetFile), BytesOf(pieces));
}

TEST_F(PieceMergeTest, FileShorterThanItsPieceNeedsEndsTheJobWithNoneOfThatPieceWritten)
{
    // The bytes that must be in the target, written before the failing piece.
    const PieceList before = {{A, 0, Block + 10}, {B, 100, 500}};
    struct Case {
        const char* Name;
        FilePiece Failing;
        // Shrinks the failing piece's file at the row's announcement or at the first figure.
        std::int64_t ShrinkTo;
        bool WhileCopying;
    };
    // ShrinkTo -1 leaves the file as it is; those pieces lie past C's real end of 2 * Block + 5000
    // from the start.
    const Case cases[] = {
        // Longer than a block: no block of it may go before the shortage is found.
        {"a file cut before its turn", {C, 100, 2 * Block}, Block + 500, false},
        {"a piece past the file's end from the start", {C, 2 * Block + 4990, 11}, -1, false},
        {"a piece starting past the end", {C, 2 * Block + 6000, 1}, -1, false},
        {"a file cut while an earlier piece of it is copied", {A, 2 * Block, 100}, 2 * Block + 50, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        // Restores A and C, since an earlier case shrank one of them.
        WriteBytes(A, a);
        WriteBytes(C, c);
        PieceList pieces = before;
        pieces.push_back(k.Failing);
        // Pieces after the failing one, and the later row, must never be reached.
        pieces.push_back({B, 0, 10});
        MergeJob job{
            {Title(pieces), {Source("later.mpg", Pattern(5, 5)), {}}}, Dir.File("t.mpg"), false, Block};
        // Each case starts with no target, so the content check sees only this case's writes.
        fs::remove(test::ToPath(job.TargetFile));
        RecordingHost host(job);
        const auto shrink = [&] {
            if (k.ShrinkTo >= 0)
                fs::resize_file(test::ToPath(k.Failing.Path), static_cast<std::uintmax_t>(k.ShrinkTo));
        };
        // Shrinks at the title's announcement, the only one before the failure.
        host.OnAnnounce = [&](const std::string&) {
            if (!k.WhileCopying)
                shrink();
        };
        host.OnProgress = [&](std::int64_t, std::int64_t) {
            // The first figure comes after the first block, while A's first piece is being copied;
            // shrinking A to 2 * Block + 50 then cuts A's later piece short.
            if (k.WhileCopying && host.Progress().size() == 1)
                shrink();
        };
        RunMerge(job, host);
        EXPECT_EQ(host.Boxes(),
                  std::vector<std::string>{"standard error Read beyond end of file | " + k.Failing.Path});
        // The earlier pieces are written in full, and nothing of the failing piece.
        EXPECT_EQ(ReadBytes(job.TargetFile), BytesOf(before));
        // The later row is never announced.
        EXPECT_EQ(host.Announced(), PathList{"VIDEO_TS · title 3"});
    }
}

TEST_F(PieceMergeTest, CancelMidPieceStopsAtTheBlockInHand)
{
    // The first piece spans three blocks; the later row must never be reached.
    Job.Sources = {Title({{A, 50, 3 * Block}, {B, 0, 100}}), {Source("later.mpg", Pattern(5, 5)), {}}};
    Job.TargetFile = Dir.File("t.mpg");
    // Cancels at the second figure, after two blocks.
    Host.OnProgress = [&](std::int64_t, std::int64_t) {
        if (Host.Progress().size() == 2)
            Host.Cancel();
    };
    Bytes atNotice;
    Host.OnWarning = [&] {
        atNotice = ReadBytes(Job.TargetFile);
    };
    Run();
    // At the warning, the target holds exactly the two blocks already written, starting at A's
    // byte 50.
    EXPECT_EQ(atNotice, Bytes(a.begin() + 50, a.begin() + 50 + 2 * Block));
    EXPECT_EQ(Host.Boxes(), std::vector<std::string>{CancelNotice(Job.TargetFile)});
    EXPECT_EQ(Host.Announced(), PathList{"VIDEO_TS · title 3"});
    EXPECT_FALSE(TargetExists());
}

TEST_F(PieceMergeTest, EveryFileOfEveryPieceIsCheckedBeforeTheTargetIsTouched)
{
    const std::string missing = Dir.File("VTS_01_4.VOB");
    // A title whose last piece names a missing file, used for the second part below.
    const MergeSource title = Title({{A, 0, 10}, {B, 0, 10}, {missing, 0, 10}});
    // A file that only a piece reads, given as the target: refused, the file untouched.
    MergeJob job{{Title({{A, 0, 10}, {B, 5, 10}})}, B, false, Block};
    RecordingHost host(job);
    RunMerge(job, host);
    EXPECT_EQ(host.Events,
              (std::vector<std::string>{"error Target file is one of the files to merge\r\n" + B, "finish"}));
    // B and C are not written.
    EXPECT_EQ(ReadBytes(B), b);
    EXPECT_EQ(ReadBytes(C), c);
    // A missing file in the title's last piece: nothing is created.
    Job.Sources = {title};
    Job.TargetFile = Dir.File("t.mpg");
    Run();
    EXPECT_EQ(Host.Events, (std::vector<std::string>{
                               "standard error The specified file was not found | " + missing, "finish"}));
    EXPECT_FALSE(TargetExists());
    // The files the job reads, in order of first use, each once: A from the title comes before the
    // whole-file row of A, which adds nothing new.
    EXPECT_EQ(FilesOfSources({title, {A, {}}, Title({{C, 0, 1}})}), (PathList{A, B, missing, C}));
}

} // namespace
} // namespace splicora
