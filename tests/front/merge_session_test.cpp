// SPDX-License-Identifier: GPL-3.0-or-later
// The merge session with a fake progress window and real files: the start protocol, completion,
// Cancel, the free-space question, errors, the bars' pacing, and "Merge files" clicked again while a
// job is checked or run.
#include "front_fakes.h"
#include "merge_checks.h"
#include "merge_session.h"
#include "source_list.h"
#include "test_support.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <gtest/gtest.h>

namespace splicora
{
namespace
{

namespace fs = std::filesystem;
constexpr std::size_t KiB = 1024;
// The jobs here move blocks of 10 KiB: what 10 MiB blocks show of figures and Cancel, these show too.
constexpr std::size_t Block = 10 * KiB;

using test::Bytes;
using test::Pattern;

// A progress window whose modal loop delivers the posted messages and whose event handling
// moves the clock on and runs what a test wants done "from inside the job".
class FakeProgressWindow : public ProgressWindowPort
{
public:
    struct Bars {
        std::int64_t File;
        std::int64_t Total;
        friend bool operator==(const Bars&, const Bars&) = default;
    };
    // What the window shows when its start message arrives.
    struct StartState {
        bool Cancelled;
        Bars Shown;
        std::string Source;
        std::string Target;
    };

    explicit FakeProgressWindow(test::FakeClock& Clock) : clock(Clock) {}

    MergeSession* Session = nullptr;
    Bars Positions{-1, -1};
    bool Held = false;
    // The figures each time the bars were painted, and each time they were set.
    std::vector<Bars> Painted;
    std::vector<Bars> Set;
    std::int64_t Maximum = 100;
    std::string Source = "old";
    std::string Target;
    bool Visible = false;
    ModalResult Result = ModalResult::None;
    int Shows = 0;
    std::vector<StartState> Starts;
    // Run once per HandleWaitingMessages, from inside the job.
    std::function<void()> WhileWaiting;
    // Messages waiting in the queue, such as a second click: the next pump handles them, visible
    // or not.
    std::deque<std::function<void()>> Queued;
    std::int64_t MillisecondsPerWait = 1;

    void SetBarPositions(std::int64_t FileFigure, std::int64_t TotalFigure) override
    {
        // The session keeps the figures inside the bars' range.
        EXPECT_TRUE(FileFigure >= 0 && FileFigure <= Maximum && TotalFigure >= 0 && TotalFigure <= Maximum);
        Positions = {FileFigure, TotalFigure};
        Set.push_back(Positions);
        if (!Held)
            Painted.push_back(Positions);
    }
    void HoldBarPainting(bool Hold) override
    {
        Held = Hold;
        if (!Hold)
            Painted.push_back(Positions);
    }
    std::int64_t FileBarMaximum() override { return Maximum; }
    std::int64_t TotalBarMaximum() override { return Maximum; }
    void ShowSourcePath(const std::string& Path) override { Source = Path; }
    void ShowTargetPath(const std::string& Path) override { Target = Path; }
    void HandleWaitingMessages() override
    {
        clock.Ticks += MillisecondsPerWait;
        HandleQueued();
        if (WhileWaiting && Visible)
            WhileWaiting();
        // As a real pump does, this one delivers what was posted meanwhile.
        DeliverPosted();
    }
    void ShowModal() override
    {
        ++Shows;
        Visible = true;
        Result = ModalResult::None;
        Session->PostJobStart();
        DeliverPosted();
        Visible = false;
    }
    void PostStartMessage() override { ++posted; }
    void HandleQueued()
    {
        while (!Queued.empty()) {
            const std::function<void()> message = std::move(Queued.front());
            Queued.pop_front();
            message();
        }
    }
    void EndModal(ModalResult Ended) override { Result = Ended; }

private:
    void DeliverPosted()
    {
        while (Result == ModalResult::None && posted > 0) {
            --posted;
            Starts.push_back({Session->Cancelled, Positions, Source, Target});
            Session->RunJob();
        }
    }

    test::FakeClock& clock;
    int posted = 0;
};

class MergeSessionTest : public ::testing::Test
{
protected:
    MergeSessionTest()
    {
        window.Session = &session;
        session.BlockLength = Block;
    }

    std::string File(const std::string& Name) const { return dir.File(Name); }
    // Runs Action once, after the first block has been reported.
    void AfterFirstBlock(std::function<void()> Action)
    {
        window.WhileWaiting = [this, Action, done = false]() mutable {
            if (!done && window.Positions.Total > 0) {
                done = true;
                Action();
            }
        };
    }

    test::TempDir dir;
    test::FakeClock clock;
    test::FakeBoxes boxes;
    FakeProgressWindow window{clock};
    MergeSession session{window, boxes, clock};
};

TEST_F(MergeSessionTest, CompletedJobIsTheConcatenation)
{
    // Several blocks, an empty file, a file listed twice, a name that is not UTF-8 where names are bytes.
    const std::vector<Bytes> parts = {Pattern(25 * KiB, 1), {}, Pattern(4321, 2)};
    const std::string first = File(test::IsWindows() ? "a.vob" : "a\xff.vob");
    const PathList sources = {first, first, File("b.vob"), File("c.vob")};
    test::WriteBytes(sources[0], parts[0]);
    test::WriteBytes(sources[2], parts[1]);
    test::WriteBytes(sources[3], parts[2]);
    const std::string target = File("joined.mpg");
    test::WriteBytes(target, Pattern(64, 9)); // replaced without a question

    session.StartMerge(WholeFileSources(sources), target);

    Bytes joined = parts[0];
    for (const Bytes& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    EXPECT_EQ(test::ReadBytes(target), joined);
    EXPECT_EQ(window.Result, ModalResult::JobFinished);
    EXPECT_FALSE(window.Visible);
    ASSERT_EQ(window.Starts.size(), 1u);
    EXPECT_FALSE(window.Starts[0].Cancelled);
    EXPECT_EQ(window.Starts[0].Shown, (FakeProgressWindow::Bars{0, 0}));
    EXPECT_EQ(window.Starts[0].Source, "");
    EXPECT_EQ(window.Starts[0].Target, target);
    EXPECT_EQ(window.Positions, (FakeProgressWindow::Bars{100, 100}));
    EXPECT_EQ(window.Source, sources.back());
    const auto taken = boxes.Take();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].Kind, BoxKind::Information);
    EXPECT_EQ(taken[0].Text.rfind("File merging has been completed\r\n\r\nMerged files: 4\r\n\r\n", 0), 0u)
        << taken[0].Text;
}

TEST_F(MergeSessionTest, TitleRowOfTheListIsJoinedFromItsPiecesAndNamedInTheWindow)
{
    // A DVD title's cells over two files, one crossing from the first into the second, and a
    // whole file after it.
    const std::string first = File("VTS_01_1.VOB");
    const std::string second = File("VTS_01_2.VOB");
    const std::string plain = File("plain.mpg");
    const Bytes a = Pattern(3 * Block, 1);
    const Bytes b = Pattern(2 * Block, 2);
    const Bytes c = Pattern(700, 3);
    test::WriteBytes(first, a);
    test::WriteBytes(second, b);
    test::WriteBytes(plain, c);
    const PieceList pieces = {{first, 2048, 2 * Block}, {first, 3 * Block - 100, 100}, {second, 0, 4096}};
    SourceList list;
    list.SetPieces(list.ReserveRow(), pieces, File("VIDEO_TS"));
    list.SetCell(source_column::FileName, 1, "VIDEO_TS · title 3");
    list.SetCell(source_column::FileSize, 1, "20.4 KB");
    const int row = list.ReserveRow();
    list.SetCell(source_column::FileName, row, plain);
    list.SetCell(source_column::FileSize, row, "700 B");
    std::vector<std::string> shown;
    window.WhileWaiting = [&] {
        if (shown.empty() || shown.back() != window.Source)
            shown.push_back(window.Source);
    };
    const std::string target = File("joined.mpg");

    MergeFilesButton().Click(target, list, boxes,
                             [this](const MergeSources& Sources, const std::string& Target) {
                                 session.StartMerge(Sources, Target);
                             });

    Bytes expected(a.begin() + 2048, a.begin() + 2048 + 2 * Block);
    expected.insert(expected.end(), a.end() - 100, a.end());
    expected.insert(expected.end(), b.begin(), b.begin() + 4096);
    expected.insert(expected.end(), c.begin(), c.end());
    EXPECT_EQ(test::ReadBytes(target), expected);
    EXPECT_EQ(shown, (std::vector<std::string>{"VIDEO_TS · title 3", plain}));
    EXPECT_EQ(window.Positions, (FakeProgressWindow::Bars{100, 100}));
    const auto taken = boxes.Take();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].Text.rfind("File merging has been completed\r\n\r\nMerged files: 2\r\n", 0), 0u)
        << taken[0].Text;
    EXPECT_EQ(test::ReadBytes(first), a);
}

TEST_F(MergeSessionTest, WindowShownAgainMidJobStartsNoSecondJob)
{
    // Restoring a minimised owner shows the progress window again while the job runs.
    const std::string source = File("big.vob");
    const Bytes data = Pattern(25 * KiB, 12);
    test::WriteBytes(source, data);
    const std::string target = File("once.mpg");
    AfterFirstBlock([this] { session.PostJobStart(); });

    session.StartMerge(WholeFileSources({source}), target);

    const auto taken = boxes.Take();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].Kind, BoxKind::Information);
    EXPECT_EQ(test::ReadBytes(target), data);
    // A start message delivered late, after the job, starts nothing either.
    session.RunJob();
    EXPECT_TRUE(boxes.Take().empty());
}

TEST_F(MergeSessionTest, SecondClickOnMergeFilesWhileTheFirstIsHandledDoesNothing)
{
    // Two clicks back to back: the second waits in the queue until the first click's question box
    // or its job handles waiting messages, before the progress window has disabled the main
    // window. Also a job handed straight to the session while one is shown.
    const std::string source = File("a.vob");
    const Bytes data = Pattern(3000, 13);
    test::WriteBytes(source, data);
    SourceList list;
    const int row = list.ReserveRow();
    list.SetCell(source_column::FileName, row, source);
    list.SetCell(source_column::FileSize, row, "3000 B");
    MergeFilesButton button;
    const auto click = [&](const std::string& Target) {
        button.Click(Target, list, boxes, [this](const MergeSources& Sources, const std::string& Target) {
            session.StartMerge(Sources, Target);
        });
    };
    boxes.WhenShown = [this](const MessageBoxData&) {
        window.HandleQueued();
    };
    struct Case {
        const char* Name;
        bool Existing;
        bool SecondIsClick;
    };
    for (const Case c :
         {Case{"new.mpg", false, true}, Case{"old.mpg", true, true}, Case{"direct.mpg", false, false}}) {
        SCOPED_TRACE(c.Name);
        const std::string target = File(c.Name);
        if (c.Existing) {
            test::WriteBytes(target, Pattern(10, 4));
            boxes.Answers = {BoxAnswer::Yes, BoxAnswer::Yes};
        }
        const int shows = window.Shows;
        window.Queued.push_back([&] {
            if (c.SecondIsClick)
                click(target);
            else
                session.StartMerge(WholeFileSources({source, source}), target);
        });

        click(target);

        EXPECT_TRUE(window.Queued.empty());
        std::vector<BoxKind> kinds;
        for (const MessageBoxData& box : boxes.Take())
            kinds.push_back(box.Kind);
        const std::vector<BoxKind> expected =
            c.Existing ? std::vector<BoxKind>{BoxKind::Question, BoxKind::Information}
                       : std::vector<BoxKind>{BoxKind::Information};
        EXPECT_EQ(kinds, expected);
        EXPECT_EQ(window.Shows, shows + 1);
        EXPECT_EQ(window.Result, ModalResult::JobFinished);
        EXPECT_FALSE(window.Visible);
        EXPECT_EQ(test::ReadBytes(target), data);
        boxes.Answers.clear();
    }
    // Each case's click found the button free again after the one before; so does the next click.
    const int shows = window.Shows;
    click(File("next.mpg"));
    EXPECT_EQ(window.Shows, shows + 1);
    EXPECT_EQ(test::ReadBytes(File("next.mpg")), data);
    EXPECT_EQ(boxes.Take().size(), 1u);
}

TEST_F(MergeSessionTest, CancelDeletesTargetAndNextJobStartsClean)
{
    const std::string source = File("big.vob");
    const Bytes data = Pattern(25 * KiB, 3);
    test::WriteBytes(source, data);
    const std::string target = File("cancelled.mpg");

    // Several clicks are one click: the job stops after the block in hand.
    AfterFirstBlock([this] {
        for (int i = 0; i < 3; ++i)
            session.RequestCancel();
    });
    session.StartMerge(WholeFileSources({source}), target);

    auto taken = boxes.Take();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].Kind, BoxKind::Warning);
    EXPECT_EQ(taken[0].Text,
              "File merging has been cancelled\r\n\r\nTarget file \"" + target + "\" will be deleted");
    EXPECT_FALSE(fs::exists(test::ToPath(target)));
    EXPECT_TRUE(session.Cancelled);
    EXPECT_EQ(window.Positions.File, 40); // one block of 10 KiB out of 25 KiB
    EXPECT_EQ(window.Result, ModalResult::JobFinished);

    // The next job begins with the flag clear, both bars at 0 and no source shown.
    window.WhileWaiting = nullptr;
    session.StartMerge(WholeFileSources({source}), target);
    ASSERT_EQ(window.Starts.size(), 2u);
    EXPECT_FALSE(window.Starts[1].Cancelled);
    EXPECT_EQ(window.Starts[1].Shown, (FakeProgressWindow::Bars{0, 0}));
    EXPECT_EQ(window.Starts[1].Source, "");
    taken = boxes.Take();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].Kind, BoxKind::Information);
    EXPECT_EQ(test::ReadBytes(target), data);
}

TEST_F(MergeSessionTest, NoToTheFreeSpaceQuestionChangesNothing)
{
    // A sparse source far larger than any free space the disk has.
    const std::string source = File("huge.vob");
    test::WriteBytes(source, {});
    std::error_code error;
    fs::resize_file(test::ToPath(source), std::uintmax_t{1} << 42, error);
    if (error)
        GTEST_SKIP() << "no sparse file of 4 TiB here";
    const std::string target = File("kept.mpg");
    const Bytes before = Pattern(100, 5);
    test::WriteBytes(target, before);

    boxes.Answers.push_back(BoxAnswer::No);
    session.StartMerge(WholeFileSources({source}), target);

    const auto taken = boxes.Take();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].Kind, BoxKind::Question);
    EXPECT_EQ(taken[0].DefaultButton, BoxAnswer::No);
    EXPECT_EQ(taken[0].Text.rfind("Not enough free space on disk", 0), 0u) << taken[0].Text;
    EXPECT_EQ(test::ReadBytes(target), before);
    EXPECT_EQ(window.Result, ModalResult::JobFinished);
    EXPECT_EQ(window.Source, "");
}

TEST_F(MergeSessionTest, ErrorsNameTheFileAndANewTargetKeepsWhatWasWritten)
{
    const Bytes first = Pattern(12 * KiB, 6);
    const PathList sources = {File("a.vob"), File("b.vob"), File("c.vob")};
    test::WriteBytes(sources[0], first);
    test::WriteBytes(sources[2], Pattern(1000, 8));
    const std::string target = File("partial.mpg");
    struct Case {
        const char* Name;
        std::function<void()> Before;
        std::string Message;
        bool TargetWritten;
    };
    // A source that cannot be opened stops the job before the target is created; one that fails
    // while copied leaves the new target with what was written.
    const Case cases[] = {
        {"missing", [] {}, "The specified file was not found.\r\n" + sources[1], false},
        {"shrunk while copied",
         [&] {
             test::WriteBytes(sources[1], Pattern(Block + 5, 7));
             AfterFirstBlock([&] { fs::resize_file(test::ToPath(sources[0]), 100); });
         },
         "Read beyond end of file.\r\n" + sources[0], true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Before();
        session.StartMerge(WholeFileSources(sources), target);

        const auto taken = boxes.Take();
        ASSERT_EQ(taken.size(), 1u);
        EXPECT_EQ(taken[0].Kind, BoxKind::StandardError);
        EXPECT_EQ(taken[0].Caption, "Splicora");
        EXPECT_EQ(taken[0].Text, c.Message);
        EXPECT_EQ(fs::exists(test::ToPath(target)), c.TargetWritten);
        if (c.TargetWritten) {
            EXPECT_EQ(test::ReadBytes(target), Bytes(first.begin(), first.begin() + Block));
            EXPECT_EQ(window.Source, sources[0]);
        } else {
            EXPECT_EQ(window.Source, "") << "no source is announced";
        }
        EXPECT_EQ(window.Result, ModalResult::JobFinished);
    }
}

TEST_F(MergeSessionTest, BarsArePaintedAtMostEvery40MillisecondsAndBoxesSeeTheLastFigures)
{
    // Blocks 25 ms apart: of the figures 40, 80 and 100, the 80 is never painted; the box then
    // shows over the final figures, painted.
    const std::string source = File("big.vob");
    test::WriteBytes(source, Pattern(25 * KiB, 10));
    window.MillisecondsPerWait = 25;
    bool paintedUnderBox = false;
    boxes.WhenShown = [&](const MessageBoxData&) {
        paintedUnderBox = !window.Held && window.Painted.back() == FakeProgressWindow::Bars{100, 100};
    };

    session.StartMerge(WholeFileSources({source}), File("out.mpg"));

    EXPECT_TRUE(paintedUnderBox);
    std::vector<FakeProgressWindow::Bars> figures = window.Painted;
    figures.erase(std::unique(figures.begin(), figures.end()), figures.end());
    EXPECT_EQ(figures, (std::vector<FakeProgressWindow::Bars>{{0, 0}, {40, 40}, {100, 100}}));
    EXPECT_EQ(boxes.Take().size(), 1u);
}

TEST_F(MergeSessionTest, BarsAreSetOnlyWhenAFigureChangesAndHeldFiguresArePaintedLater)
{
    // Bars of maximum 2: the four blocks of 40 KiB give the figures 0, 1, 1 and 2. Blocks 12 ms
    // apart: the 1 comes too soon after the start to be painted, and is painted at the next
    // block although that block changes nothing.
    const std::string source = File("big.vob");
    test::WriteBytes(source, Pattern(40 * KiB, 12));
    window.Maximum = 2;
    window.MillisecondsPerWait = 12;
    using Bars = std::vector<FakeProgressWindow::Bars>;

    session.StartMerge(WholeFileSources({source}), File("out.mpg"));
    EXPECT_EQ(window.Set, (Bars{{0, 0}, {1, 1}, {2, 2}}));
    Bars painted = window.Painted;
    painted.erase(std::unique(painted.begin(), painted.end()), painted.end());
    EXPECT_EQ(painted, (Bars{{0, 0}, {1, 1}, {2, 2}}));

    // The next job sets its bars to 0 again before its first block.
    session.StartMerge(WholeFileSources({source}), File("out.mpg"));
    EXPECT_EQ(window.Set, (Bars{{0, 0}, {1, 1}, {2, 2}, {0, 0}, {1, 1}, {2, 2}}));
    EXPECT_EQ(boxes.Take().size(), 2u);
}

TEST_F(MergeSessionTest, APaintingOfTheWindowPaintsHeldBars)
{
    const std::string source = File("big.vob");
    test::WriteBytes(source, Pattern(25 * KiB, 11));
    bool heldBefore = false;
    bool paintedAfter = false;
    AfterFirstBlock([&] {
        heldBefore = window.Held;
        session.PaintHeldBars();
        paintedAfter = !window.Held && window.Painted.back() == FakeProgressWindow::Bars{40, 40};
    });
    session.StartMerge(WholeFileSources({source}), File("out.mpg"));
    EXPECT_TRUE(heldBefore);
    EXPECT_TRUE(paintedAfter);
    EXPECT_EQ(boxes.Take().size(), 1u);
}

} // namespace
} // namespace splicora
