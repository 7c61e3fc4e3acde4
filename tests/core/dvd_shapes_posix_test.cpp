// SPDX-License-Identifier: GPL-3.0-or-later
// The title reader on the discs make_dvd_shapes.sh writes, each in a shape where the set of the
// longest title is not the film: every title against lsdvd, the main feature against what the disc
// was authored to hold, and every join against the frames ffmpeg decodes from the clips it was
// authored from, and against their sectors.
#include "dvd_navigation.h"
#include "dvd_shapes_support.h"
#include "dvd_titles.h"
#include "file_pieces.h"
#include "lsdvd_posix.h"
#include "test_support.h"
#include "video_oracle_posix.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>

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
    // How many VOB files the main feature reads.
    std::size_t MainFeatureFiles = 1;
};

void PrintTo(const Shape& Value, std::ostream* Out)
{
    *Out << Value.Name;
}

// What each disc holds is in its expected.txt; what is only seen through the reader is here.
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
    // The film in set 9 over VTS_09_1..3.VOB, its cells crossing from one file into the next.
    {.Name = "set9", .MainFeatureFiles = 3},
};

// The disc's parts as a file manager shows them: VTS_nn_k.VOB, k from 1 to 9, in any letter case.
DvdFolder ListParts(const std::filesystem::path& VideoTs)
{
    const std::regex partName("vts_([0-9]{2})_([1-9])\\.vob", std::regex::icase);
    std::map<int, std::map<int, std::string>> parts;
    for (const auto& entry : std::filesystem::directory_iterator(VideoTs)) {
        std::smatch match;
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, match, partName))
            parts[std::stoi(match[1])][std::stoi(match[2])] = PathText(entry.path());
    }
    DvdFolder folder;
    folder.Folder = PathText(VideoTs);
    for (const auto& [set, files] : parts) {
        DvdTitleSetFiles setFiles;
        setFiles.TitleSet = set;
        for (const auto& [number, path] : files)
            setFiles.Parts.push_back({.Number = number, .Path = path});
        folder.Sets.push_back(std::move(setFiles));
    }
    return folder;
}

// The bytes of Pieces, read as the engine reads a title, into a file of their own.
std::string WriteJoin(const PieceList& Pieces, const TempDir& Temp, const std::string& Name)
{
    const std::string path = Temp.File(Name);
    PieceReader reader(Pieces);
    std::ofstream out(ToPath(path), std::ios::binary);
    std::vector<char> buffer(1 << 16);
    for (std::int64_t at = 0; at < reader.Size();) {
        const std::size_t got = reader.ReadAt(at, buffer.data(), buffer.size());
        if (got == 0)
            break;
        out.write(buffer.data(), static_cast<std::streamsize>(got));
        at += static_cast<std::int64_t>(got);
    }
    return path;
}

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

TEST_P(DvdShapes, EachTitleJoinsTheFramesOfItsClips)
{
    TempDir temp;
    for (const auto& [number, clips] : shape.TitleClips) {
        SCOPED_TRACE("title " + std::to_string(number));
        const DvdTitleEntry* title = titles.Title(number);
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(title->Joinable());
        EXPECT_EQ(PiecesByteCount(title->Pieces), title->ByteCount);
        const std::string join = WriteJoin(title->Pieces, temp, "title" + std::to_string(number) + ".vob");
        const DecodedVideo expected = DecodeVideoRun(clips);
        ASSERT_GT(expected.Frames, 0) << "ffprobe could not read the clips";
        EXPECT_EQ(DecodeVideo(join), expected);
        EXPECT_EQ(DifferenceFromClips(join, clips), "");
    }
}

TEST_P(DvdShapes, MainFeatureIsTheFilmJoinedFrameForFrame)
{
    ASSERT_EQ(titles.Candidates.size(), titles.Titles.size());
    ASSERT_GE(titles.MainFeature, 0);
    ASSERT_LT(static_cast<std::size_t>(titles.MainFeature), titles.Candidates.size());
    const DvdCandidate& main = titles.Candidates[static_cast<std::size_t>(titles.MainFeature)];
    ASSERT_EQ(main.Titles, shape.MainFeature);
    EXPECT_TRUE(main.Joinable);
    EXPECT_EQ(PiecesByteCount(main.Pieces), main.ByteCount);

    std::vector<std::string> files;
    for (const FilePiece& piece : main.Pieces)
        if (std::find(files.begin(), files.end(), piece.Path) == files.end())
            files.push_back(piece.Path);
    EXPECT_EQ(files.size(), GetParam().MainFeatureFiles);

    std::vector<std::string> clips;
    for (const int title : shape.MainFeature)
        clips.insert(clips.end(), shape.TitleClips[title].begin(), shape.TitleClips[title].end());
    TempDir temp;
    const DecodedVideo expected = DecodeVideoRun(clips);
    ASSERT_GT(expected.Frames, 0) << "ffprobe could not read the clips";
    const std::string join = WriteJoin(main.Pieces, temp, "main.vob");
    EXPECT_EQ(DecodeVideo(join), expected);
    EXPECT_EQ(DifferenceFromClips(join, clips), "");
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
    ASSERT_GE(fromBackups.MainFeature, 0);
    const DvdCandidate& main = titles.Candidates[static_cast<std::size_t>(titles.MainFeature)];
    const DvdCandidate& fromCopy = fromBackups.Candidates[static_cast<std::size_t>(fromBackups.MainFeature)];
    EXPECT_EQ(fromCopy.Titles, main.Titles);
    EXPECT_EQ(fromCopy.PlayingMs, main.PlayingMs);
    ASSERT_EQ(fromCopy.Pieces.size(), main.Pieces.size());
    for (std::size_t i = 0; i < main.Pieces.size(); ++i) {
        EXPECT_EQ(ToPath(fromCopy.Pieces[i].Path).filename(), ToPath(main.Pieces[i].Path).filename());
        EXPECT_EQ(fromCopy.Pieces[i].FirstByte, main.Pieces[i].FirstByte);
        EXPECT_EQ(fromCopy.Pieces[i].ByteCount, main.Pieces[i].ByteCount);
    }
}

INSTANTIATE_TEST_SUITE_P(Discs, DvdShapes, testing::ValuesIn(Shapes),
                         [](const testing::TestParamInfo<Shape>& Info) {
                             return std::string(Info.param.Name);
                         });

} // namespace
} // namespace splicora::test
