// SPDX-License-Identifier: GPL-3.0-or-later
#include "dvd_navigation.h"
#include "dvd_test_support.h"
#include "dvd_titles.h"
#include "file_pieces.h"
#include "folder_scan.h"
#include "test_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace splicora::test
{
namespace
{

// Feeds packed playing times through DvdPlayingTimeMs and checks the milliseconds. For example,
// 1:23:45 at 25 frames gives 1·3600000 + 23·60000 + 45·1000 = 5025000. Frames cost 40 ms each at
// 25, and 100000/2997 ms each at 29.97, cut to a whole millisecond. Any digit above 9, or 60 or
// more seconds or minutes, gives -1.
TEST(DvdPlayingTime, DecodesBcdWithTheFrameRate)
{
    // One packed value and the milliseconds expected from it.
    struct Case {
        std::uint32_t Packed;
        std::int64_t Ms;
    };
    // 29 frames at 29.97 come to 2900000/2997 = 967 ms once cut, so the integer division in the
    // table must match the reader's own rounding.
    const Case cases[] = {
        {0x00000000, 0},
        {0x01234540, 5025000},                                 // 1:23:45, 0 frames at 25
        {0x00000064, 24 * 40},                                 // 24 frames at 25
        {0x000001C1, 1000 + 33},                               // 1 frame at 29.97: 33.37 ms, cut
        {0x000000E9, 29 * 100000 / 2997},                      // 29 frames at 29.97
        {0x99595924, 99 * 3600000LL + 59 * 60000 + 59 * 1000}, // frames of rate 00 count as nothing
        {0x000000A5, 0},                                       // rate 10 likewise
        {0x0000005A, -1},                                      // frame digit 10
        {0x00000A00, -1},                                      // seconds digit 10
        {0x00006000, -1},                                      // 60 seconds
        {0x00600000, -1},                                      // 60 minutes
        {0xA0000000, -1},                                      // hours tens 10
    };
    // The packed value is printed in hex so that a failing row shows its digits as the table
    // writes them.
    for (const Case& c : cases)
        EXPECT_EQ(DvdPlayingTimeMs(c.Packed), c.Ms) << std::hex << c.Packed;
}

// Builds a one-title set around each pair of video attribute bytes and checks every field the
// reader derives. The last row sets other bits as well, yet must read the same as a plain PAL 16:9
// full-size picture.
TEST(DvdVideoAttributes, CodingSystemAspectAndSize)
{
    // The two attribute bytes, then the MPEG version, picture size, PAL and wide screen expected
    // from them.
    struct Case {
        std::uint8_t Bytes[2];
        int Mpeg, Width, Height;
        bool Pal, Wide;
    };
    const Case cases[] = {
        {{0x40, 0x00}, 2, 720, 480, false, false}, {{0x5C, 0x00}, 2, 720, 576, true, true},
        {{0x4C, 0x04}, 2, 704, 480, false, true},  {{0x53, 0x08}, 2, 352, 576, true, false},
        {{0x50, 0x0C}, 2, 352, 288, true, false},  {{0x00, 0x0C}, 1, 352, 240, false, false},
        {{0x5F, 0xF3}, 2, 720, 576, true, true}, // the other bits change nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Bytes[0]) + " " + std::to_string(c.Bytes[1]));
        // The title's time is the 1-minute value from the playing time test; only the attribute
        // bytes vary between rows.
        const DvdTitleSetNavigation set = ParseTitleSet(BuildTitleSet({0x00010040}, c.Bytes).Data);
        // Read must be set before the video fields mean anything.
        ASSERT_TRUE(set.Read);
        EXPECT_TRUE(set.Video.Known);
        EXPECT_EQ(set.Video.MpegVersion, c.Mpeg);
        EXPECT_EQ(set.Video.Width, c.Width);
        EXPECT_EQ(set.Video.Height, c.Height);
        EXPECT_EQ(set.Video.Pal, c.Pal);
        EXPECT_EQ(set.Video.WideScreen, c.Wide);
    }
}

// BuildTitleSet lays out three titles of 60 s, 120 s and 5 s with their chains reversed. The times
// come out in title order only if each title is reached through the chain its first part names,
// not through the chain's position.
TEST(DvdTitleSetNavigation, TitlesFollowTheirFirstPartToItsChain)
{
    // The chains lie in the reverse order of the titles.
    const DvdTitleSetNavigation set = ParseTitleSet(BuildTitleSet({0x00010040, 0x00020040, 0x00000540}).Data);
    ASSERT_TRUE(set.Read);
    EXPECT_EQ(set.TitlePlayingMs, (std::vector<std::int64_t>{60000, 120000, 5000}));
    // The longest is the 120 s title, even though it is neither first nor last.
    EXPECT_EQ(set.LongestTitleMs(), 120000);
}

// The disc make_dvd_fixture.sh writes.
class DvdFixtureDisc : public ::testing::Test
{
protected:
    // Skips rather than fails when no fixture disc was written for this run.
    void SetUp() override
    {
        const auto folder = DvdFixtureFolder();
        if (!folder)
            GTEST_SKIP() << NoDvdFixture;
        Folder = *folder;
    }
    std::string Folder;
};

// Shared by every way of reading the fixture, so each read must give this same navigation. There
// are four titles over three sets; set 2 holds two titles.
void ExpectTheFixtureDisc(const DvdNavigation& Nav)
{
    EXPECT_TRUE(Nav.TitleTableRead);
    ASSERT_EQ(Nav.Titles.size(), 4u);
    // Titles 2 and 3 are the first and second title of set 2; title 2 has 4 chapters and title 3
    // has 2.
    const DvdTitle expected[] = {{1, 1, 1, 1}, {2, 1, 4, 1}, {2, 2, 2, 1}, {3, 1, 1, 1}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("title " + std::to_string(i + 1));
        EXPECT_EQ(Nav.Titles[i].TitleSet, expected[i].TitleSet);
        EXPECT_EQ(Nav.Titles[i].TitleInSet, expected[i].TitleInSet);
        EXPECT_EQ(Nav.Titles[i].Chapters, expected[i].Chapters);
        EXPECT_EQ(Nav.Titles[i].Angles, expected[i].Angles);
    }

    ASSERT_EQ(Nav.TitleSets.size(), 3u);
    // The streams' lengths; the disc's times follow their frames and audio.
    const std::vector<std::vector<std::int64_t>> lengths{{2000}, {6500, 3400}, {3300}};
    for (std::size_t s = 0; s < 3; ++s) {
        const DvdTitleSetNavigation& set = Nav.TitleSets[s];
        SCOPED_TRACE("set " + std::to_string(s + 1));
        EXPECT_EQ(set.TitleSet, static_cast<int>(s + 1));
        EXPECT_TRUE(set.Read);
        ASSERT_EQ(set.TitlePlayingMs.size(), lengths[s].size());
        for (std::size_t t = 0; t < lengths[s].size(); ++t)
            EXPECT_NEAR(set.TitlePlayingMs[t], lengths[s][t], 100) << "title " << t + 1;
        EXPECT_TRUE(set.Video.Known);
        EXPECT_EQ(set.Video.MpegVersion, 2);
    }
    // Set 2 holds the longest title, more than 6 s against 2 s and 3.3 s.
    EXPECT_GT(Nav.TitleSets[1].LongestTitleMs(), Nav.TitleSets[0].LongestTitleMs());
    EXPECT_GT(Nav.TitleSets[1].LongestTitleMs(), Nav.TitleSets[2].LongestTitleMs());

    // Each set has its own picture. Set 1 is a 352-wide PAL picture, set 2 is full PAL at 4:3, and
    // set 3 is full NTSC at 16:9.
    const DvdVideoAttributes& warning = Nav.TitleSets[0].Video;
    EXPECT_EQ(warning.Width, 352);
    EXPECT_TRUE(warning.Pal);
    const DvdVideoAttributes& main = Nav.TitleSets[1].Video;
    EXPECT_EQ(main.Width, 720);
    EXPECT_EQ(main.Height, 576);
    EXPECT_TRUE(main.Pal);
    EXPECT_FALSE(main.WideScreen);
    const DvdVideoAttributes& extra = Nav.TitleSets[2].Video;
    EXPECT_EQ(extra.Width, 720);
    EXPECT_EQ(extra.Height, 480);
    EXPECT_FALSE(extra.Pal);
    EXPECT_TRUE(extra.WideScreen);
}

TEST_F(DvdFixtureDisc, TitlesTimesAndPictures)
{
    // The first read uses the folder as given, with no trailing separator.
    ExpectTheFixtureDisc(ReadDvdNavigation(Folder));
    // With a delimiter at the end as well.
    ExpectTheFixtureDisc(ReadDvdNavigation(Folder + (IsWindows() ? "\\" : "/")));
}

// Reads two copies: every navigation file with its name lower-cased, and only the .BUP files with
// their names unchanged. Both must read as the fixture disc.
TEST_F(DvdFixtureDisc, LowerCaseNamesAndBackupsOnly)
{
    // The navigation files as some systems mount a disc, and a copy that lost its .IFO files.
    TempDir lower;
    TempDir backups;
    // No VOB is copied, so both copies hold navigation only.
    for (const auto& entry : std::filesystem::directory_iterator(ToPath(Folder))) {
        std::string name = PathText(entry.path().filename());
        if (!HasExtension(name, "ifo") && !HasExtension(name, "bup"))
            continue;
        const Bytes data = ReadBytes(PathText(entry.path()));
        // The backup copy is written before the loop lower-cases name, so it keeps the disc's own
        // case.
        if (HasExtension(name, "bup"))
            WriteBytes(backups.File(name), data);
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        WriteBytes(lower.File(name), data);
    }
    ExpectTheFixtureDisc(ReadDvdNavigation(PathText(lower.Path())));
    ExpectTheFixtureDisc(ReadDvdNavigation(PathText(backups.Path())));
}

// The fixture's parts as the front layer finds them: VTS_nn_k.VOB, k from 1.
DvdFolder FixtureParts(const std::string& Folder)
{
    // Takes only upper-case names of exactly 12 characters. A part digit of 0 is skipped, so
    // VTS_nn_0.VOB never counts as a part.
    DvdFolder found{Folder, {}};
    std::map<int, std::vector<DvdPart>> sets;
    for (const auto& entry : std::filesystem::directory_iterator(ToPath(Folder))) {
        const std::string name = PathText(entry.path().filename());
        // The part number is name[7] - '0' and the set is the two digits after VTS_.
        if (name.size() == 12 && name.starts_with("VTS_") && name.ends_with(".VOB") && name[7] != '0')
            sets[std::stoi(name.substr(4, 2))].push_back({name[7] - '0', PathText(entry.path())});
    }
    for (auto& [set, parts] : sets) {
        // Directory order is unspecified, so the parts are sorted by number; the map already keeps
        // the sets ascending.
        std::ranges::sort(parts, {}, &DvdPart::Number);
        found.Sets.push_back({set, parts});
    }
    return found;
}

// Joins every title from the fixture's parts and checks that each starts where a stream can start.
// The titles of each set must also cover that set's single VOB with no gap or overlap.
TEST_F(DvdFixtureDisc, EachTitlesCellsCoverItsSetsPartsExactly)
{
    const DvdFolder folder = FixtureParts(Folder);
    ASSERT_EQ(folder.Sets.size(), 3u);
    const DvdTitles titles = ReadDvdTitles(folder);
    EXPECT_TRUE(titles.NavigationRead);
    EXPECT_TRUE(titles.TitleTableRead);
    ASSERT_EQ(titles.Titles.size(), 4u);
    const std::vector<std::int64_t> lengths{2000, 6500, 3400, 3300};
    const std::vector<int> chapters{1, 4, 2, 1};
    // Each fixture cell is one chapter, so the cell counts equal the chapter counts.
    const std::vector<int> cells{1, 4, 2, 1};
    for (std::size_t i = 0; i < 4; ++i) {
        const DvdTitleEntry& title = titles.Titles[i];
        SCOPED_TRACE("title " + std::to_string(i + 1));
        EXPECT_EQ(title.Number, static_cast<int>(i + 1));
        EXPECT_NEAR(title.PlayingMs, lengths[i], 100);
        EXPECT_EQ(title.Chapters, chapters[i]);
        EXPECT_EQ(title.CellCount, cells[i]);
        EXPECT_EQ(title.Angles, 1);
        EXPECT_TRUE(title.Joinable());
        EXPECT_FALSE(title.Angled);
        EXPECT_TRUE(title.ContinuesIn.empty()); // each ends with a call of the disc's menu
        EXPECT_EQ(title.RepeatedCellPlays, 0);
        ASSERT_EQ(title.VobFiles.size(), 1u);
        // The stated byte count must equal the sum of the pieces.
        EXPECT_EQ(title.ByteCount, PiecesByteCount(title.Pieces));

        // A title's bytes start at a navigation pack: a pack header, then the system header.
        PieceReader reader(title.Pieces);
        EXPECT_EQ(reader.Size(), title.ByteCount);
        // 18 bytes are read: the 14-byte pack header, then the 4-byte start code of the system
        // header.
        std::uint8_t start[18] = {};
        ASSERT_EQ(reader.ReadAt(0, start, sizeof start), sizeof start);
        EXPECT_EQ(Bytes(start, start + 4), (Bytes{0, 0, 1, 0xBA}));
        EXPECT_EQ(Bytes(start + 14, start + 18), (Bytes{0, 0, 1, 0xBB}));
    }
    // dvdauthor writes a set's titles one after the other: together they are its part, every
    // sector once, the last sector of each cell included.
    for (const DvdTitleSetFiles& set : folder.Sets) {
        SCOPED_TRACE("set " + std::to_string(set.TitleSet));
        PieceList pieces;
        for (const DvdTitleEntry& title : titles.Titles)
            if (title.TitleSet == set.TitleSet)
                pieces.insert(pieces.end(), title.Pieces.begin(), title.Pieces.end());
        // Pieces of titles that share a set are sorted by their first byte before checking that
        // they follow on.
        std::ranges::sort(pieces, {}, &FilePiece::FirstByte);
        std::int64_t covered = 0;
        for (const FilePiece& piece : pieces) {
            EXPECT_EQ(piece.Path, set.Parts.front().Path);
            // Each piece must begin exactly where the previous one ended, starting at byte 0.
            EXPECT_EQ(piece.FirstByte, covered);
            covered = piece.FirstByte + piece.ByteCount;
        }
        // The pieces must end at the file's size, so no trailing sector is left out.
        EXPECT_EQ(covered, GetFileSize64(set.Parts.front().Path));
    }
    ASSERT_GE(titles.MainFeature, 0);
    // The main feature is title 2 alone: set 2's 6.5 s title, the longest.
    EXPECT_EQ(titles.Candidates[static_cast<std::size_t>(titles.MainFeature)].Titles, std::vector<int>{2});
}

} // namespace
} // namespace splicora::test
