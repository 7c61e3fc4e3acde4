// SPDX-License-Identifier: GPL-3.0-or-later
// The title reader on the discs make_dvd_shapes.sh writes, each in a shape where the set of the
// longest title is not the film: the main feature is what the disc was authored to hold, and every
// title's join holds the sectors of the clips it was authored from, in order, each once. Runs on
// Windows too, where the pieces are read through its own file layer.
#include "dvd_shapes_support.h"
#include "dvd_titles.h"
#include "file_pieces.h"
#include "test_support.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace splicora::test
{
namespace
{

struct Shape {
    const char* Name;
    // How many VOB files the main feature reads.
    std::size_t MainFeatureFiles = 1;
};

void PrintTo(const Shape& Value, std::ostream* Out)
{
    *Out << Value.Name;
}

const Shape Shapes[] = {
    // The trailers share the film's set and come first: the film is title 3 alone.
    {.Name = "trailers"},
    // Title 1 claims about 60 s by playing one 2 s cell 30 times; the 6 s film in set 2 wins.
    {.Name = "decoy"},
    // Each 3 s part is shorter than the 4 s making-of; the parts as one chain (9 s) win.
    {.Name = "chained"},
    // The "play all" title over the episodes' cells plays 9 s of distinct cells, more than the
    // 5 s extra and each 3 s episode: it is the main feature, joined once.
    {.Name = "series"},
    // The film in set 9 over VTS_09_1..3.VOB, its cells crossing from one file into the next.
    {.Name = "set9", .MainFeatureFiles = 3},
};

class DvdShapes : public testing::TestWithParam<Shape>
{
protected:
    void SetUp() override
    {
        const std::optional<DvdShape> read = ReadDvdShape(GetParam().Name);
        if (!read)
            GTEST_SKIP() << NoDvdShapes;
        shape = *read;
        ASSERT_FALSE(shape.TitleClips.empty()) << "nothing in " << shape.Folder << "/expected.txt";
        titles = ReadDvdTitles(ListParts(ToPath(shape.VideoTs)));
        ASSERT_TRUE(titles.NavigationRead);
        ASSERT_TRUE(titles.TitleTableRead);
        ASSERT_EQ(titles.Titles.size(), shape.TitleClips.size());
        ASSERT_EQ(titles.Candidates.size(), titles.Titles.size());
    }

    const DvdCandidate* MainFeature() const
    {
        if (titles.MainFeature < 0 ||
            static_cast<std::size_t>(titles.MainFeature) >= titles.Candidates.size())
            return nullptr;
        return &titles.Candidates[static_cast<std::size_t>(titles.MainFeature)];
    }

    DvdShape shape;
    DvdTitles titles;
};

TEST_P(DvdShapes, MainFeatureHoldsTheFilmsSectors)
{
    const DvdCandidate* main = MainFeature();
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->Titles, shape.MainFeature);
    EXPECT_TRUE(main->Joinable);
    EXPECT_EQ(PiecesByteCount(main->Pieces), main->ByteCount);

    std::vector<std::string> files;
    for (const FilePiece& piece : main->Pieces)
        if (std::find(files.begin(), files.end(), piece.Path) == files.end())
            files.push_back(piece.Path);
    EXPECT_EQ(files.size(), GetParam().MainFeatureFiles);

    std::vector<std::string> clips;
    for (const int title : shape.MainFeature)
        clips.insert(clips.end(), shape.TitleClips[title].begin(), shape.TitleClips[title].end());
    TempDir temp;
    EXPECT_EQ(DifferenceFromClips(WriteJoin(main->Pieces, temp, "main.vob"), clips), "");
}

TEST_P(DvdShapes, EachTitleHoldsItsClipsSectors)
{
    TempDir temp;
    for (const auto& [number, clips] : shape.TitleClips) {
        SCOPED_TRACE("title " + std::to_string(number));
        const DvdTitleEntry* title = titles.Title(number);
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(title->Joinable());
        EXPECT_EQ(PiecesByteCount(title->Pieces), title->ByteCount);
        const std::string join = WriteJoin(title->Pieces, temp, "title" + std::to_string(number) + ".vob");
        EXPECT_EQ(DifferenceFromClips(join, clips), "");
    }
}

// Every .IFO of the disc blanked, as a scratched disc reads: the .BUP copies tell the same.
TEST_P(DvdShapes, BackupCopiesStandInForBlankedIfoFiles)
{
    TempDir temp;
    const std::filesystem::path copy = temp.Path() / "VIDEO_TS";
    std::filesystem::copy(ToPath(shape.VideoTs), copy);
    int blanked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(copy))
        if (entry.path().extension() == ".IFO") {
            WriteBytes(PathText(entry.path()), Bytes(std::filesystem::file_size(entry.path()), 0));
            ++blanked;
        }
    ASSERT_GE(blanked, 2);

    const DvdTitles fromBackups = ReadDvdTitles(ListParts(copy));
    ASSERT_EQ(fromBackups.Titles.size(), titles.Titles.size());
    const DvdCandidate* main = MainFeature();
    ASSERT_NE(main, nullptr);
    ASSERT_GE(fromBackups.MainFeature, 0);
    const DvdCandidate& fromCopy = fromBackups.Candidates[static_cast<std::size_t>(fromBackups.MainFeature)];
    EXPECT_EQ(fromCopy.Titles, main->Titles);
    EXPECT_EQ(fromCopy.PlayingMs, main->PlayingMs);
    ASSERT_EQ(fromCopy.Pieces.size(), main->Pieces.size());
    for (std::size_t i = 0; i < main->Pieces.size(); ++i) {
        EXPECT_EQ(ToPath(fromCopy.Pieces[i].Path).filename(), ToPath(main->Pieces[i].Path).filename());
        EXPECT_EQ(fromCopy.Pieces[i].FirstByte, main->Pieces[i].FirstByte);
        EXPECT_EQ(fromCopy.Pieces[i].ByteCount, main->Pieces[i].ByteCount);
    }
}

INSTANTIATE_TEST_SUITE_P(Discs, DvdShapes, testing::ValuesIn(Shapes),
                         [](const testing::TestParamInfo<Shape>& Info) {
                             return std::string(Info.param.Name);
                         });

} // namespace
} // namespace splicora::test
