// SPDX-License-Identifier: GPL-3.0-or-later
// The reader against lsdvd, which reads discs through libdvdread: the same titles, sets, chapters,
// angles, playing times (to lsdvd's millisecond) and pictures on the disc make_dvd_fixture.sh writes.
#include "dvd_navigation.h"
#include "dvd_test_support.h"
#include "dvd_titles.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace splicora::test
{
namespace
{

std::string RunCommand(const std::string& Command)
{
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(Command.c_str(), "r"), pclose);
    if (!pipe)
        return output;
    char buffer[4096];
    while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe.get()))
        output.append(buffer, count);
    return output;
}

// The first <Name> element's text in Block: a track's own fields come before its chapters',
// cells' and audio streams'.
std::string Field(const std::string& Block, const std::string& Name)
{
    const std::string open = "<" + Name + ">";
    const auto start = Block.find(open);
    if (start == std::string::npos)
        return {};
    const auto end = Block.find("</" + Name + ">", start);
    return Block.substr(start + open.size(), end - start - open.size());
}

int Count(const std::string& Block, const std::string& Text)
{
    int count = 0;
    for (auto at = Block.find(Text); at != std::string::npos; at = Block.find(Text, at + 1))
        ++count;
    return count;
}

std::vector<std::string> Tracks(const std::string& Xml)
{
    std::vector<std::string> tracks;
    for (auto start = Xml.find("<track>"); start != std::string::npos; start = Xml.find("<track>", start + 1))
        tracks.push_back(Xml.substr(start, Xml.find("</track>", start) - start));
    return tracks;
}

TEST(DvdNavigationLsdvd, AgreesWithLsdvd)
{
    const auto folder = DvdFixtureFolder();
    if (!folder)
        GTEST_SKIP() << NoDvdFixture;
    if (std::system("command -v lsdvd >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "lsdvd is not installed (make deps installs it)";

    const std::vector<std::string> tracks = Tracks(RunCommand("lsdvd -x -Ox '" + *folder + "' 2>/dev/null"));
    const DvdNavigation nav = ReadDvdNavigation(*folder);
    ASSERT_EQ(tracks.size(), 4u) << "lsdvd listed no titles";
    ASSERT_EQ(nav.Titles.size(), tracks.size());
    std::map<int, const DvdTitleSetNavigation*> sets;
    for (const DvdTitleSetNavigation& set : nav.TitleSets)
        sets[set.TitleSet] = &set;

    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const std::string& track = tracks[i];
        SCOPED_TRACE("title " + Field(track, "ix"));
        ASSERT_EQ(Field(track, "ix"), std::to_string(i + 1));
        const DvdTitle& title = nav.Titles[i];
        EXPECT_EQ(std::to_string(title.TitleSet), Field(track, "vts"));
        EXPECT_EQ(std::to_string(title.TitleInSet), Field(track, "ttn"));
        EXPECT_EQ(std::to_string(title.Angles), Field(track, "angles"));
        EXPECT_EQ(title.Chapters, Count(track, "<chapter>"));

        ASSERT_TRUE(sets.contains(title.TitleSet));
        const DvdTitleSetNavigation& set = *sets[title.TitleSet];
        ASSERT_LE(static_cast<std::size_t>(title.TitleInSet), set.TitlePlayingMs.size());
        const double lsdvdSeconds = std::stod(Field(track, "length"));
        EXPECT_EQ(set.TitlePlayingMs[title.TitleInSet - 1], std::llround(lsdvdSeconds * 1000))
            << "lsdvd: " << Field(track, "length") << " s";

        EXPECT_EQ(std::to_string(set.Video.Width), Field(track, "width"));
        // lsdvd gives every picture the full height; the fixture has no half-height set.
        EXPECT_EQ(std::to_string(set.Video.Height), Field(track, "height"));
        EXPECT_EQ(set.Video.Pal ? "PAL" : "NTSC", Field(track, "format"));
        EXPECT_EQ(set.Video.WideScreen ? "16/9" : "4/3", Field(track, "aspect"));
    }
}

// The <Name> blocks of Block, such as a track's cells.
std::vector<std::string> Blocks(const std::string& Block, const std::string& Name)
{
    std::vector<std::string> blocks;
    const std::string open = "<" + Name + ">";
    for (auto start = Block.find(open); start != std::string::npos; start = Block.find(open, start + 1))
        blocks.push_back(Block.substr(start, Block.find("</" + Name + ">", start) - start));
    return blocks;
}

TEST(DvdNavigationLsdvd, TitlesCellsAndChaptersAgreeWithLsdvd)
{
    const auto folder = DvdFixtureFolder();
    if (!folder)
        GTEST_SKIP() << NoDvdFixture;
    if (std::system("command -v lsdvd >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "lsdvd is not installed (make deps installs it)";

    const std::vector<std::string> tracks = Tracks(RunCommand("lsdvd -x -Ox '" + *folder + "' 2>/dev/null"));
    const DvdNavigation nav = ReadDvdNavigation(*folder);
    // No parts: only what the navigation says is compared here.
    const DvdTitles titles = DescribeDvdTitles(nav, {});
    ASSERT_EQ(tracks.size(), 4u) << "lsdvd listed no titles";
    ASSERT_EQ(titles.Titles.size(), tracks.size());
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const std::string& track = tracks[i];
        const DvdTitleEntry& title = titles.Titles[i];
        SCOPED_TRACE("title " + Field(track, "ix"));
        EXPECT_EQ(std::to_string(title.Number), Field(track, "ix"));
        EXPECT_EQ(std::to_string(title.TitleSet), Field(track, "vts"));
        EXPECT_EQ(std::to_string(title.Angles), Field(track, "angles"));
        EXPECT_EQ(title.Chapters, Count(track, "<chapter>"));
        const std::vector<std::string> cells = Blocks(track, "cell");
        // No cell of the fixture plays twice: its distinct cells are lsdvd's.
        EXPECT_EQ(title.CellCount, static_cast<int>(cells.size()));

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
        ASSERT_EQ(ours.size(), cells.size());
        std::int64_t sum = 0;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            EXPECT_EQ(ours[c], std::llround(std::stod(Field(cells[c], "length")) * 1000)) << "cell " << c + 1;
            sum += ours[c];
        }
        EXPECT_EQ(title.PlayingMs, sum);
        // Frames cut to whole milliseconds, cell by cell: within a millisecond a cell of lsdvd's.
        EXPECT_NEAR(static_cast<double>(title.PlayingMs), std::stod(Field(track, "length")) * 1000,
                    static_cast<double>(cells.size()));
        // Without the parts the reader cannot place the sectors: nothing to join.
        EXPECT_TRUE(title.Damaged);
        EXPECT_TRUE(title.Pieces.empty());
    }
}

} // namespace
} // namespace splicora::test
