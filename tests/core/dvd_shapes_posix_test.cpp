// SPDX-License-Identifier: GPL-3.0-or-later
// The title reader on the discs make_dvd_shapes.sh writes, each in a shape where the set of the
// longest title is not the film, against other programs: every title against lsdvd, and every
// join, the main feature's too, against the frames ffmpeg decodes from the clips the disc was
// authored from. dvd_shapes_test.cpp holds what needs no other program.
#include "dvd_navigation.h"
#include "dvd_shapes_support.h"
#include "dvd_titles.h"
#include "lsdvd_posix.h"
#include "test_support.h"
#include "video_oracle_posix.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace splicora::test
{
namespace
{

struct Shape {
    const char* Name;
    // Titles that play one cell more than once: the title and how many times it plays it.
    std::map<int, int> RepeatedCellPlays = {};
    // Titles whose last chain jumps on to other titles: the titles they continue in, in order.
    std::map<int, std::vector<int>> ContinuesIn = {};
};

void PrintTo(const Shape& Value, std::ostream* Out)
{
    *Out << Value.Name;
}

// What each disc holds is in its expected.txt; what only lsdvd and the reader see is here.
const Shape Shapes[] = {
    // The trailers share the film's set and come first: the film is title 3 alone.
    {.Name = "trailers"},
    // Title 1 claims 60 s by playing one 2 s cell 30 times; the 6 s film in set 2 wins.
    {.Name = "decoy", .RepeatedCellPlays = {{1, 30}}},
    // Each 3 s part is shorter than the 4 s making-of; the parts as one chain (9 s) win. Title 2
    // jumps to its set's title 2 (disc title 3), title 3 to the disc's title 4.
    {.Name = "chained", .ContinuesIn = {{2, {3, 4}}, {3, {4}}}},
    // The "play all" title over the episodes' cells plays 9 s of distinct cells, more than the
    // 5 s extra and each 3 s episode: it is the main feature, joined once.
    {.Name = "series"},
    // The film in set 9 over VTS_09_1..3.VOB: two chapters, three cells.
    {.Name = "set9"},
};

class DvdShapes : public testing::TestWithParam<Shape>
{
protected:
    void SetUp() override
    {
        const std::optional<DvdShape> read = ReadDvdShape(GetParam().Name);
        if (!read)
            GTEST_SKIP() << NoDvdShapes;
        for (const char* tool : {"lsdvd", "ffprobe", "ffmpeg"})
            if (!HasCommand(tool))
                GTEST_SKIP() << tool << " is not installed (make deps installs it)";
        shape = *read;
        ASSERT_FALSE(shape.TitleClips.empty()) << "nothing in " << shape.Folder << "/expected.txt";
        titles = ReadDvdTitles(ListParts(ToPath(shape.VideoTs)));
        ASSERT_TRUE(titles.NavigationRead);
        ASSERT_TRUE(titles.TitleTableRead);
    }

    DvdShape shape;
    DvdTitles titles;
};

TEST_P(DvdShapes, TitlesAgreeWithLsdvd)
{
    const std::vector<LsdvdTitle> lsdvd = ReadLsdvd(shape.VideoTs);
    ASSERT_EQ(lsdvd.size(), shape.TitleClips.size())
        << "lsdvd listed other titles than the disc was written with";
    ASSERT_EQ(titles.Titles.size(), lsdvd.size());
    const DvdNavigation nav = ReadDvdNavigation(shape.VideoTs);
    ASSERT_EQ(nav.SetChains.size(), nav.TitleSets.size());
    std::map<int, std::size_t> sets;
    for (std::size_t i = 0; i < nav.TitleSets.size(); ++i)
        sets[nav.TitleSets[i].TitleSet] = i;

    for (const LsdvdTitle& expected : lsdvd) {
        SCOPED_TRACE("title " + std::to_string(expected.Number));
        const DvdTitleEntry* title = titles.Title(expected.Number);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->TitleSet, expected.TitleSet);
        EXPECT_EQ(title->TitleInSet, expected.TitleInSet);
        EXPECT_EQ(title->Chapters, expected.Chapters);
        EXPECT_EQ(title->Angles, expected.Angles);
        EXPECT_FALSE(title->Angled);
        EXPECT_FALSE(title->Damaged);

        // The chain's own stated time, which is what lsdvd shows as the title's length.
        ASSERT_TRUE(sets.contains(title->TitleSet));
        const DvdTitleSetNavigation& set = nav.TitleSets[sets[title->TitleSet]];
        const DvdTitleSetChains& chains = nav.SetChains[sets[title->TitleSet]];
        ASSERT_LE(static_cast<std::size_t>(title->TitleInSet), set.TitlePlayingMs.size());
        EXPECT_EQ(set.TitlePlayingMs[title->TitleInSet - 1], expected.LengthMs);

        // Every cell the chains play, with its time, as lsdvd lists them; the title itself counts a
        // cell played again once, and its time too.
        ASSERT_LE(static_cast<std::size_t>(title->TitleInSet), chains.Titles.size());
        std::vector<std::int64_t> cellMs;
        for (const int chain : chains.Titles[title->TitleInSet - 1].Chains) {
            ASSERT_TRUE(chains.Chains.contains(chain));
            for (const DvdCell& cell : chains.Chains.at(chain).Cells)
                cellMs.push_back(cell.PlayingMs);
        }
        EXPECT_EQ(cellMs, expected.CellMs);
        std::int64_t distinctMs = 0;
        for (const std::int64_t ms : expected.CellMs)
            distinctMs += ms;
        int distinctCells = static_cast<int>(expected.CellMs.size());
        const auto repeated = GetParam().RepeatedCellPlays.find(expected.Number);
        if (repeated != GetParam().RepeatedCellPlays.end()) {
            // The shapes repeat their first cell only.
            distinctCells -= repeated->second - 1;
            distinctMs -= (repeated->second - 1) * expected.CellMs.front();
            EXPECT_EQ(title->RepeatedCellPlays, repeated->second);
            EXPECT_EQ(title->RepeatedCellMs, expected.CellMs.front());
        } else {
            EXPECT_EQ(title->RepeatedCellPlays, 0);
        }
        EXPECT_EQ(title->CellCount, distinctCells);
        EXPECT_EQ(title->PlayingMs, distinctMs);

        const auto continues = GetParam().ContinuesIn.find(expected.Number);
        EXPECT_EQ(title->ContinuesIn,
                  continues == GetParam().ContinuesIn.end() ? std::vector<int>{} : continues->second);
    }
}

TEST_P(DvdShapes, EachTitleDecodesToItsClipsFrames)
{
    TempDir temp;
    for (const auto& [number, clips] : shape.TitleClips) {
        SCOPED_TRACE("title " + std::to_string(number));
        const DvdTitleEntry* title = titles.Title(number);
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(title->Joinable());
        const std::string join = WriteJoin(title->Pieces, temp, "title" + std::to_string(number) + ".vob");
        const DecodedVideo expected = DecodeVideoRun(clips);
        ASSERT_GT(expected.Frames, 0) << "ffprobe could not read the clips";
        EXPECT_EQ(DecodeVideo(join), expected);
    }
}

TEST_P(DvdShapes, MainFeatureDecodesToTheFilmsFrames)
{
    ASSERT_GE(titles.MainFeature, 0);
    ASSERT_LT(static_cast<std::size_t>(titles.MainFeature), titles.Candidates.size());
    const DvdCandidate& main = titles.Candidates[static_cast<std::size_t>(titles.MainFeature)];
    ASSERT_EQ(main.Titles, shape.MainFeature);
    std::vector<std::string> clips;
    for (const int title : shape.MainFeature)
        clips.insert(clips.end(), shape.TitleClips[title].begin(), shape.TitleClips[title].end());
    TempDir temp;
    const DecodedVideo expected = DecodeVideoRun(clips);
    ASSERT_GT(expected.Frames, 0) << "ffprobe could not read the clips";
    EXPECT_EQ(DecodeVideo(WriteJoin(main.Pieces, temp, "main.vob")), expected);
}

INSTANTIATE_TEST_SUITE_P(Discs, DvdShapes, testing::ValuesIn(Shapes),
                         [](const testing::TestParamInfo<Shape>& Info) {
                             return std::string(Info.param.Name);
                         });

} // namespace
} // namespace splicora::test
