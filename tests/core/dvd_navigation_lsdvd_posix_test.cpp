// SPDX-License-Identifier: GPL-3.0-or-later
// The reader against lsdvd, which reads discs through libdvdread: the same titles, sets, chapters,
// angles, playing times (to lsdvd's millisecond) and pictures on the disc make_dvd_fixture.sh writes.
#include "dvd_navigation.h"
#include "dvd_test_support.h"
#include "dvd_titles.h"
#include "lsdvd_posix.h"

#include <gtest/gtest.h>
#include <map>

namespace splicora::test
{
namespace
{

// The fixture disc, as lsdvd and the reader see it; skipped where either is missing.
class DvdNavigationLsdvd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto folder = DvdFixtureFolder();
        if (!folder)
            GTEST_SKIP() << NoDvdFixture;
        if (!HasCommand("lsdvd"))
            GTEST_SKIP() << "lsdvd is not installed (make deps installs it)";
        tracks = ReadLsdvd(*folder);
        nav = ReadDvdNavigation(*folder);
    }

    std::vector<LsdvdTitle> tracks;
    DvdNavigation nav;
};

TEST_F(DvdNavigationLsdvd, AgreesWithLsdvd)
{
    ASSERT_EQ(tracks.size(), 4u) << "lsdvd listed no titles";
    ASSERT_EQ(nav.Titles.size(), tracks.size());
    std::map<int, const DvdTitleSetNavigation*> sets;
    for (const DvdTitleSetNavigation& set : nav.TitleSets)
        sets[set.TitleSet] = &set;

    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const LsdvdTitle& track = tracks[i];
        SCOPED_TRACE("title " + std::to_string(track.Number));
        ASSERT_EQ(track.Number, static_cast<int>(i) + 1);
        const DvdTitle& title = nav.Titles[i];
        EXPECT_EQ(title.TitleSet, track.TitleSet);
        EXPECT_EQ(title.TitleInSet, track.TitleInSet);
        EXPECT_EQ(title.Angles, track.Angles);
        EXPECT_EQ(title.Chapters, track.Chapters);

        ASSERT_TRUE(sets.contains(title.TitleSet));
        const DvdTitleSetNavigation& set = *sets[title.TitleSet];
        ASSERT_LE(static_cast<std::size_t>(title.TitleInSet), set.TitlePlayingMs.size());
        EXPECT_EQ(set.TitlePlayingMs[title.TitleInSet - 1], track.LengthMs);

        EXPECT_EQ(std::to_string(set.Video.Width), LsdvdField(track.Xml, "width"));
        // lsdvd gives every picture the full height; the fixture has no half-height set.
        EXPECT_EQ(std::to_string(set.Video.Height), LsdvdField(track.Xml, "height"));
        EXPECT_EQ(set.Video.Pal ? "PAL" : "NTSC", LsdvdField(track.Xml, "format"));
        EXPECT_EQ(set.Video.WideScreen ? "16/9" : "4/3", LsdvdField(track.Xml, "aspect"));
    }
}

TEST_F(DvdNavigationLsdvd, TitlesCellsAndChaptersAgreeWithLsdvd)
{
    // No parts: only what the navigation says is compared here.
    const DvdTitles titles = DescribeDvdTitles(nav, {});
    ASSERT_EQ(tracks.size(), 4u) << "lsdvd listed no titles";
    ASSERT_EQ(titles.Titles.size(), tracks.size());
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const LsdvdTitle& track = tracks[i];
        const DvdTitleEntry& title = titles.Titles[i];
        SCOPED_TRACE("title " + std::to_string(track.Number));
        EXPECT_EQ(title.Number, track.Number);
        EXPECT_EQ(title.TitleSet, track.TitleSet);
        EXPECT_EQ(title.Angles, track.Angles);
        EXPECT_EQ(title.Chapters, track.Chapters);
        // No cell of the fixture plays twice: its distinct cells are lsdvd's.
        EXPECT_EQ(title.CellCount, static_cast<int>(track.CellMs.size()));

        // Each cell's time to lsdvd's millisecond, in play order, and the title's the sum of them.
        const DvdTitleSetChains* set = nullptr;
        for (const DvdTitleSetChains& chains : nav.SetChains)
            if (chains.TitleSet == title.TitleSet)
                set = &chains;
        ASSERT_NE(set, nullptr);
        std::vector<std::int64_t> ours;
        for (const int chain : set->Titles.at(static_cast<std::size_t>(title.TitleInSet - 1)).Chains)
            for (const DvdCell& cell : set->Chains.at(chain).Cells)
                ours.push_back(cell.PlayingMs);
        EXPECT_EQ(ours, track.CellMs);
        std::int64_t sum = 0;
        for (const std::int64_t ms : ours)
            sum += ms;
        EXPECT_EQ(title.PlayingMs, sum);
        // Frames cut to whole milliseconds, cell by cell: within a millisecond a cell of lsdvd's.
        EXPECT_NEAR(static_cast<double>(title.PlayingMs), static_cast<double>(track.LengthMs),
                    static_cast<double>(track.CellMs.size()));
        // Without the parts the reader cannot place the sectors: nothing to join.
        EXPECT_TRUE(title.Damaged);
        EXPECT_TRUE(title.Pieces.empty());
    }
}

} // namespace
} // namespace splicora::test
