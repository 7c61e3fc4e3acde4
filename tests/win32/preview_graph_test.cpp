// SPDX-License-Identifier: GPL-3.0-or-later
// The preview's DirectShow graph on real streams, played by the system's filters (under Wine, its
// GStreamer bridge) into the GDI video renderer.
#include "graph_outcomes.h"
#include "preview_graph.h"
#include "preview_test_support.h"
#include "window_test_support.h"

#include <gtest/gtest.h>
#include <set>

namespace splicora::test
{
namespace
{

using win32::PreviewGraph;

constexpr UINT GraphEvent = WM_APP + 2;

// Plays until the position has moved Ms on, then pauses; true once paused there.
bool PlayFor(PreviewGraph& Graph, std::int64_t Ms)
{
    const std::int64_t from = Graph.PositionMs();
    Graph.Run();
    const bool moved = PumpUntil([&] { return Graph.PositionMs() >= from + Ms; });
    Graph.Pause();
    return moved;
}

// Takes the graph's events until the notice holds an outcome; true when one came in time.
bool AwaitNotice(PreviewGraph& Graph, PreviewNotice& Notice)
{
    return PumpUntil([&] {
        Graph.TakeEvents(Notice);
        return Notice.Outcome() != PreviewOutcome::None;
    });
}

// The picture the paused renderer shows, once it has one.
std::vector<std::uint8_t> PausedImage(PreviewGraph& Graph)
{
    std::vector<std::uint8_t> image;
    PumpUntil([&] { return !(image = Graph.CurrentImage()).empty(); }, nullptr, std::chrono::seconds(5));
    return image;
}

TEST(PreviewGraph, PlaysThePalStreamAt720x576ForItsDurationFrameAfterFrame)
{
    VideoHost host;
    PreviewGraph graph;
    const win32::GraphBuild build = graph.Build({.Name = "pal", .Path = PreviewStream("pal_16-9.vob")},
                                                host.Handle(), host.Handle(), GraphEvent);
    ASSERT_TRUE(build.VideoShown) << std::hex << build.Code;
    EXPECT_TRUE(build.AudioFound);
    EXPECT_EQ(win32::BuildOutcome(build), PreviewOutcome::None);
    EXPECT_EQ(graph.VideoSize().cx, 720);
    EXPECT_EQ(graph.VideoSize().cy, 576);
    EXPECT_NEAR(static_cast<double>(graph.DurationMs()), 3000.0, 100.0);

    // The frame counter testsrc draws changes every picture. Paused before playing, the renderer
    // shows the first; after playing a moment, a later one.
    std::set<std::vector<std::uint8_t>> pictures;
    graph.Pause();
    for (int stop = 0; stop < 2; ++stop) {
        if (stop == 1) {
            ASSERT_TRUE(PlayFor(graph, 300)) << "at " << graph.PositionMs() << " ms";
        }
        const std::vector<std::uint8_t> image = PausedImage(graph);
        ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER)) << "stop " << stop << " at " << graph.PositionMs();
        const auto& header = *reinterpret_cast<const BITMAPINFOHEADER*>(image.data());
        EXPECT_EQ(header.biWidth, 720);
        EXPECT_EQ(std::abs(header.biHeight), 576);
        pictures.insert(image);
    }
    EXPECT_EQ(pictures.size(), 2u);

    // A seek while paused moves the position and brings that picture.
    ASSERT_TRUE(SUCCEEDED(graph.SeekTo(2500)));
    EXPECT_NEAR(static_cast<double>(graph.PositionMs()), 2500.0, 100.0);
    pictures.insert(PausedImage(graph));
    EXPECT_EQ(pictures.size(), 3u);
}

TEST(PreviewGraph, ReachingTheEndIsReportedOnce)
{
    VideoHost host;
    PreviewGraph graph;
    ASSERT_TRUE(graph
                    .Build({.Name = "pal", .Path = PreviewStream("pal_16-9.vob")}, host.Handle(),
                           host.Handle(), GraphEvent)
                    .VideoShown);
    ASSERT_TRUE(SUCCEEDED(graph.SeekTo(2200)));
    graph.Run();
    PreviewNotice notice;
    EXPECT_TRUE(AwaitNotice(graph, notice));
    EXPECT_EQ(notice.Outcome(), PreviewOutcome::EndOfFile);
    // From the start again after the end, as Play does there. Held at once, so that what follows
    // does not depend on how fast this machine plays.
    ASSERT_TRUE(SUCCEEDED(graph.Restart()));
    notice.Replayed();
    ASSERT_TRUE(SUCCEEDED(graph.Pause()));
    EXPECT_LT(graph.PositionMs(), 1000);
    graph.TakeEvents(notice);
    EXPECT_EQ(notice.Outcome(), PreviewOutcome::None) << "the first end, reported again";
    // Played on, the second end is reported in its turn.
    graph.Run();
    EXPECT_TRUE(AwaitNotice(graph, notice));
    EXPECT_EQ(notice.Outcome(), PreviewOutcome::EndOfFile);
    EXPECT_LE(graph.PositionMs(), graph.DurationMs());
    graph.Close();
    EXPECT_FALSE(graph.Built());
    EXPECT_EQ(graph.DurationMs(), 0);
    EXPECT_TRUE(graph.CurrentImage().empty());
}

TEST(PreviewGraph, BadInputsGiveTheirOutcomes)
{
    WorkFolder folder;
    const std::string random = folder.Write("random.vob", 256 * 1024, 7);
    const std::string empty = folder.Write("empty.vob", 0);
    const std::string vanished = folder.Write("vanished.vob", 4096);
    std::filesystem::remove(ToPath(vanished));
    struct Case {
        std::string Path;
        PreviewOutcome Expected;
    };
    const Case cases[] = {
        {random, PreviewOutcome::NotPlayable},
        {empty, PreviewOutcome::NotPlayable},
        {vanished, PreviewOutcome::FileUnreadable},
        {folder.File("no such folder/a.vob"), PreviewOutcome::FileUnreadable},
        {PreviewStream("audio_only.mpg"), PreviewOutcome::NoVideo},
    };
    VideoHost host;
    for (const Case& test : cases) {
        PreviewGraph graph;
        const win32::GraphBuild build =
            graph.Build({.Name = "x", .Path = test.Path}, host.Handle(), host.Handle(), GraphEvent);
        EXPECT_EQ(win32::BuildOutcome(build), test.Expected) << test.Path << ": " << std::hex << build.Code;
        EXPECT_FALSE(build.VideoShown) << test.Path;
    }
}

TEST(PreviewGraph, TruncatedStreamPlaysWhatItHoldsToItsEnd)
{
    WorkFolder folder;
    const std::string cut = folder.File("cut.vob");
    CopyStream("pal_16-9.vob", cut,
               std::filesystem::file_size(ToPath(PreviewStream("pal_16-9.vob"))) / 3 + 777);
    VideoHost host;
    PreviewGraph graph;
    const win32::GraphBuild build =
        graph.Build({.Name = "cut", .Path = cut}, host.Handle(), host.Handle(), GraphEvent);
    ASSERT_EQ(win32::BuildOutcome(build), PreviewOutcome::None) << std::hex << build.Code;
    graph.Run();
    PreviewNotice notice;
    EXPECT_TRUE(AwaitNotice(graph, notice));
    EXPECT_EQ(notice.Outcome(), PreviewOutcome::EndOfFile);
    EXPECT_LT(graph.PositionMs(), 2500);
}

TEST(PreviewGraph, PiecesOfFilesPlayAsOneStream)
{
    WorkFolder folder;
    const SplitStream split(PathText(folder.Path()));
    VideoHost host;
    PreviewGraph graph;
    const win32::GraphBuild build = graph.Build({.Name = "title", .Path = {}, .Pieces = split.Pieces},
                                                host.Handle(), host.Handle(), GraphEvent);
    ASSERT_TRUE(build.VideoShown) << std::hex << build.Code;
    EXPECT_EQ(win32::BuildOutcome(build), PreviewOutcome::None);
    EXPECT_EQ(graph.VideoSize().cx, 720);
    EXPECT_EQ(graph.VideoSize().cy, 576);
    EXPECT_NEAR(static_cast<double>(graph.DurationMs()), 3000.0, 150.0);
    // Across the cut between the files, on to the end.
    ASSERT_TRUE(SUCCEEDED(graph.SeekTo(1000)));
    graph.Run();
    PreviewNotice notice;
    EXPECT_TRUE(AwaitNotice(graph, notice));
    EXPECT_EQ(notice.Outcome(), PreviewOutcome::EndOfFile);
    EXPECT_GT(graph.PositionMs(), 2500);
}

TEST(PreviewGraph, APieceWhoseFileIsShorterThanItSaysTheFileIsUnreadable)
{
    WorkFolder folder;
    SplitStream split(PathText(folder.Path()));
    // The second file lost its end after the title was read from the disc.
    split.Pieces[1].ByteCount += 1 << 20;
    VideoHost host;
    PreviewGraph graph;
    const win32::GraphBuild build = graph.Build({.Name = "title", .Path = {}, .Pieces = split.Pieces},
                                                host.Handle(), host.Handle(), GraphEvent);
    // The system's splitter reads the stream's end to learn its length.
    EXPECT_FALSE(build.VideoShown);
    EXPECT_EQ(build.Code, HRESULT_FROM_WIN32(ERROR_READ_FAULT));
    EXPECT_EQ(win32::BuildOutcome(build), PreviewOutcome::FileUnreadable);
    EXPECT_FALSE(graph.Built());
}

} // namespace
} // namespace splicora::test
