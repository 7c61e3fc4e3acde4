// SPDX-License-Identifier: GPL-3.0-or-later
// The title reader: each title's cells in play order as pieces of its set's parts, the titles a
// title continues in, and the main feature past trailers, decoy loops and angles.
#include "dvd_test_support.h"
#include "dvd_titles.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace splicora::test
{
namespace
{

// Pieces are given in bytes. Dividing by this turns them into the sectors that the cells name, so
// a piece starting at byte 6144 starts at sector 3.
constexpr std::int64_t Sector = DvdSector;

// A cell of Seconds seconds at 25 frames a second, sectors First to Last.
ChainCell CellOf(std::uint32_t First, std::uint32_t Last, int Seconds = 2, std::uint8_t Flags = 0)
{
    // Packs 0 to 99 as two decimal digits in one byte. The division happens before the shift, so
    // 45 becomes 4 << 4 | 5, which is 0x45.
    const auto bcd = [](int V) {
        return static_cast<std::uint32_t>(V / 10 << 4 | V % 10);
    };
    // Hours, minutes and seconds go in the top three bytes, and the low byte holds only the rate
    // bits with zero frames. For example, 90 s gives 0x00, 0x01, 0x30, 0x40, which is 0x00013040.
    // 2 s gives 0x00000240, the ChainCell default.
    const std::uint32_t packed =
        bcd(Seconds / 3600) << 24 | bcd(Seconds / 60 % 60) << 16 | bcd(Seconds % 60) << 8 | 0x40;
    // The order is First, Last, Packed, Flags, as ChainCell declares them.
    return {First, Last, packed, Flags};
}

// One title a chain, chapter 1 at program 1: title n plays chain n.
std::vector<ChainTitle> OneChainEach(std::size_t Count)
{
    std::vector<ChainTitle> titles;
    // Pairs are counted from 1, as BuildChainSet expects, so title 3 here becomes the chapter list
    // {(3, 1)}.
    for (std::size_t i = 1; i <= Count; ++i)
        titles.push_back({{static_cast<int>(i), 1}});
    return titles;
}

// Titles 1 to Count of set Set in the title table.
std::vector<DvdTitle> TableOf(int Set, int Count)
{
    std::vector<DvdTitle> table;
    // Fields are set, title in set, chapters and angles, so each title has one chapter and one
    // angle.
    for (int i = 1; i <= Count; ++i)
        table.push_back({Set, i, 1, 1});
    return table;
}

// Pieces as (part number, first sector, sectors).
using SectorPieces = std::vector<std::tuple<int, std::int64_t, std::int64_t>>;

// Turns byte pieces into (part, first sector, sectors) so the cases can be written in sectors. It
// also fails the test if any piece is not whole sectors.
SectorPieces InSectors(const PieceList& Pieces)
{
    SectorPieces sectors;
    for (const FilePiece& piece : Pieces) {
        // The part number is the one digit before ".VOB". For "VTS_01_2.VOB" (12 characters),
        // index 7 is '2'. This only works for parts 1 to 9.
        const int part = piece.Path[piece.Path.size() - 5] - '0';
        EXPECT_EQ(piece.FirstByte % Sector, 0);
        EXPECT_EQ(piece.ByteCount % Sector, 0);
        sectors.emplace_back(part, piece.FirstByte / Sector, piece.ByteCount / Sector);
    }
    return sectors;
}

TEST(DvdTitleBytes, CellsInPlayOrderOverTheSetsParts)
{
    struct Case {
        const char* Name;
        std::vector<ChainCell> Cells;
        std::vector<std::int64_t> PartSectors;
        std::vector<int> PartNumbers; // empty: 1, 2, 3...
        SectorPieces Pieces;          // empty: damaged
    };
    // Cell sectors are inclusive, so 3 to 9 is 7 sectors. With parts of 20, sector 20 is part 2's
    // sector 0, so cell 15 to 24 splits 5 and 5. Numbers {1, 3} leave no part 2, so a cell at 25
    // falls in the gap while one at 2 does not. Repeating cell 0 to 9 adds nothing, and 0 to 9
    // plus 10 to 11 merge into 12 sectors.
    const Case cases[] = {
        {"one cell, last sector included", {CellOf(3, 9)}, {20}, {}, {{1, 3, 7}}},
        {"a cell to the part's last sector", {CellOf(0, 19)}, {20}, {}, {{1, 0, 20}}},
        {"one sector past the part", {CellOf(0, 20)}, {20}, {}, {}},
        {"adjacent cells are one piece", {CellOf(0, 4), CellOf(5, 9)}, {20}, {}, {{1, 0, 10}}},
        {"play order, not sector order", {CellOf(10, 19), CellOf(0, 9)}, {20}, {}, {{1, 10, 10}, {1, 0, 10}}},
        {"a cell across two parts", {CellOf(15, 24)}, {20, 20}, {}, {{1, 15, 5}, {2, 0, 5}}},
        {"a cell across three parts",
         {CellOf(5, 44)},
         {20, 10, 20},
         {},
         {{1, 5, 15}, {2, 0, 10}, {3, 0, 15}}},
        {"a cell of one sector", {CellOf(7, 7)}, {20}, {}, {{1, 7, 1}}},
        {"last sector before the first", {CellOf(9, 5)}, {20}, {}, {}},
        {"sectors past the last part", {CellOf(0, 9), CellOf(30, 45)}, {20, 20}, {}, {}},
        {"behind a missing part", {CellOf(25, 26)}, {20, 20}, {1, 3}, {}},
        {"before a missing part", {CellOf(2, 3)}, {20, 20}, {1, 3}, {{1, 2, 2}}},
        {"no part 1", {CellOf(0, 1)}, {20}, {2}, {}},
        {"the last 32-bit sector", {CellOf(0xFFFFFFF0, 0xFFFFFFFF)}, {20}, {}, {}},
        {"a cell played again is joined once",
         {CellOf(0, 9), CellOf(10, 11), CellOf(0, 9)},
         {20},
         {},
         {{1, 0, 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // One title on one chain holding the case's cells, one program per cell. The post command
        // is the usual return to the menu, so no title continues elsewhere.
        const BuiltChainSet built = BuildChainSet(OneChainEach(1), {{c.Cells, {CallMenu}, {}}});
        const DvdTitles titles = DescribeDvdTitles(NavigationOf(TableOf(1, 1), {{1, built.Data}}),
                                                   {PartsOf(1, c.PartSectors, c.PartNumbers)});
        ASSERT_EQ(titles.Titles.size(), 1u);
        const DvdTitleEntry& title = titles.Titles[0];
        EXPECT_EQ(InSectors(title.Pieces), c.Pieces);
        // An empty expected list means the reader must mark the title damaged and not joinable.
        EXPECT_EQ(title.Damaged, c.Pieces.empty());
        EXPECT_EQ(title.Joinable(), !c.Pieces.empty());
        std::int64_t sectors = 0;
        for (const auto& [part, first, count] : c.Pieces)
            sectors += count;
        // ByteCount must equal the expected sectors times 2048. For a damaged case that is 0.
        EXPECT_EQ(title.ByteCount, sectors * Sector);
        // The single title is index 0. When it is damaged, the expected main feature is -1, none
        // at all.
        EXPECT_EQ(titles.MainFeature, c.Pieces.empty() ? -1 : 0);
    }
}

TEST(DvdTitleBytes, ALoopOfOneShortCellCountsItOnce)
{
    // A decoy: one 2 s cell 30 times, which the chain's own time calls a minute.
    const std::vector<ChainCell> loop(30, CellOf(100, 109, 2));
    const BuiltChainSet built = BuildChainSet(
        OneChainEach(2), {{loop, {CallMenu}, {}}, {{CellOf(0, 49, 30), CellOf(50, 99, 10)}, {CallMenu}, {}}});
    const DvdTitles titles =
        DescribeDvdTitles(NavigationOf(TableOf(1, 2), {{1, built.Data}}), {PartsOf(1, {110})});
    ASSERT_EQ(titles.Titles.size(), 2u);
    const DvdTitleEntry& decoy = titles.Titles[0];
    // Playing time counts each distinct cell once, 2 s rather than 60 s. RepeatedCellPlays counts
    // all 30 plays of that cell.
    EXPECT_EQ(decoy.PlayingMs, 2000);
    EXPECT_EQ(decoy.CellCount, 1);
    EXPECT_EQ(decoy.RepeatedCellPlays, 30);
    EXPECT_EQ(decoy.RepeatedCellMs, 2000);
    EXPECT_EQ(InSectors(decoy.Pieces), (SectorPieces{{1, 100, 10}}));
    const DvdTitleEntry& film = titles.Titles[1];
    // 30 s plus 10 s of distinct cells. With nothing repeated, RepeatedCellMs stays -1.
    EXPECT_EQ(film.PlayingMs, 40000);
    EXPECT_EQ(film.CellCount, 2);
    EXPECT_EQ(film.RepeatedCellPlays, 0);
    EXPECT_EQ(film.RepeatedCellMs, -1);
    // The 40 s film is chosen over the decoy's 2 s, and its candidate holds title 2 alone.
    ASSERT_EQ(titles.MainFeature, 1);
    EXPECT_EQ(titles.Candidates[1].Titles, std::vector<int>{2});
}

TEST(DvdTitleBytes, ChaptersInSeveralChainsPlayTheChainsInChapterOrder)
{
    // Chapters 1-2 in chain 2, chapter 3 in chain 1, chapter 4 in chain 2 again.
    const BuiltChainSet built = BuildChainSet(
        {{{2, 1}, {2, 2}, {1, 1}, {2, 3}}},
        {{{CellOf(40, 49)}, {CallMenu}, {}}, {{CellOf(0, 9), CellOf(10, 19), CellOf(20, 29)}, {}, {}}});
    const DvdTitles titles =
        DescribeDvdTitles(NavigationOf({{1, 1, 4, 1}}, {{1, built.Data}}), {PartsOf(1, {50})});
    ASSERT_EQ(titles.Titles.size(), 1u);
    EXPECT_EQ(titles.Titles[0].Chapters, 4);
    EXPECT_EQ(titles.Titles[0].CellCount, 4);
    // Chain 2 plays first and whole, sectors 0 to 29. Chain 1 follows with 40 to 49. Chapter 4
    // goes back to chain 2, already taken, so it adds no piece, and CellCount counts the four
    // cells once.
    EXPECT_EQ(InSectors(titles.Titles[0].Pieces), (SectorPieces{{1, 0, 30}, {1, 40, 10}}));
}

// Titles 1 to 4 of one set, each its own cells (10 sectors, 2 s), ending with the given commands.
DvdTitles TitlesEnding(const std::vector<std::vector<std::uint64_t>>& Posts)
{
    std::vector<Chain> chains;
    for (std::size_t i = 0; i < Posts.size(); ++i) {
        // Title i owns sectors 10·i to 10·i+9, so the titles never share a cell. Each title's time
        // is exactly 2 s.
        const auto first = static_cast<std::uint32_t>(10 * i);
        chains.push_back({{CellOf(first, first + 9)}, Posts[i], {}});
    }
    const BuiltChainSet built = BuildChainSet(OneChainEach(Posts.size()), chains);
    // One part covers all the cells: 40 sectors for four titles.
    return DescribeDvdTitles(NavigationOf(TableOf(1, static_cast<int>(Posts.size())), {{1, built.Data}}),
                             {PartsOf(1, {static_cast<std::int64_t>(10 * Posts.size())})});
}

TEST(DvdTitleChains, TitlesContinueWhereTheirLastChainJumpsToATitle)
{
    const std::uint64_t setRegister = Command({0x71, 0x00, 0x00, 0x03, 0x00, 0x01, 0, 0}); // g3 = 1
    const std::uint64_t ifJump = Command({0x30, 0x23, 0x00, 0x03, 0x00, 0x02, 0, 0}); // if g3 == ... jump
    const std::uint64_t exitCommand = Command({0x30, 0x01, 0, 0, 0, 0, 0, 0});
    const std::uint64_t nop = Command({0, 0, 0, 0, 0, 0, 0, 0});
    const std::uint64_t gotoLine = Command({0x00, 0x01, 0, 0, 0, 0, 0, 0x01});
    struct Case {
        const char* Name;
        std::vector<std::vector<std::uint64_t>> Posts;
        // For each title, the titles it goes on to play after its own, in order.
        std::vector<std::vector<int>> ContinuesIn; // of each title
    };
    const Case cases[] = {
        {"three parts in a row", {{JumpSetTitle(2)}, {JumpSetTitle(3)}, {CallMenu}}, {{2, 3}, {3}, {}}},
        {"jumps to the disc's titles", {{JumpTitle(3)}, {CallMenu}, {JumpTitle(2)}}, {{3, 2}, {}, {2}}},
        {"round again", {{JumpSetTitle(2)}, {JumpSetTitle(1)}}, {{2}, {1}}},
        {"to itself", {{JumpSetTitle(1)}, {CallMenu}}, {{}, {}}},
        {"to title 0", {{JumpTitle(0)}, {JumpSetTitle(0)}}, {{}, {}}},
        {"to a title there is not", {{JumpTitle(9)}, {JumpSetTitle(77)}}, {{}, {}}},
        {"registers set and nothing done first",
         {{setRegister, nop, JumpSetTitle(2)}, {CallMenu}},
         {{2}, {}}},
        {"a conditional jump does not decide", {{ifJump, CallMenu}, {ifJump}}, {{}, {}}},
        {"what comes after the end does not count",
         {{exitCommand, JumpSetTitle(2)}, {gotoLine, JumpSetTitle(1)}},
         {{}, {}}},
        {"no post commands", {{}, {}}, {{}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const DvdTitles titles = TitlesEnding(c.Posts);
        ASSERT_EQ(titles.Titles.size(), c.Posts.size());
        for (std::size_t i = 0; i < c.Posts.size(); ++i) {
            EXPECT_EQ(titles.Titles[i].ContinuesIn, c.ContinuesIn[i]) << "title " << i + 1;
            // The candidate is the title itself followed by its continuations. Each adds one 2 s
            // cell, so a chain of three expects 3 cells and 6000 ms.
            std::vector<int> chain{static_cast<int>(i) + 1};
            chain.insert(chain.end(), c.ContinuesIn[i].begin(), c.ContinuesIn[i].end());
            EXPECT_EQ(titles.Candidates[i].Titles, chain);
            EXPECT_EQ(titles.Candidates[i].CellCount, static_cast<int>(chain.size()));
            EXPECT_EQ(titles.Candidates[i].PlayingMs, 2000 * static_cast<std::int64_t>(chain.size()));
        }
    }
}

TEST(DvdTitleChains, AChainOfTitlesIsOneCandidateWithEachCellOnce)
{
    // Set 1: a film in three titles of 12 s (the third repeats the first's opening cell). Set 2: a
    // 15 s making-of that beats each part alone.
    const BuiltChainSet film =
        BuildChainSet(OneChainEach(3), {{{CellOf(0, 9, 6), CellOf(10, 19, 6)}, {JumpSetTitle(2)}, {}},
                                        {{CellOf(20, 39, 12)}, {JumpSetTitle(3)}, {}},
                                        {{CellOf(0, 9, 6), CellOf(40, 49, 6)}, {CallMenu}, {}}});
    const BuiltChainSet extra = BuildChainSet(OneChainEach(1), {{{CellOf(0, 29, 15)}, {CallMenu}, {}}});
    std::vector<DvdTitle> table = TableOf(1, 3);
    // Set 2's only title becomes the disc's title 4.
    table.push_back({2, 1, 1, 1});
    const DvdTitles titles = DescribeDvdTitles(NavigationOf(table, {{1, film.Data}, {2, extra.Data}}),
                                               {PartsOf(1, {30, 20}), PartsOf(2, {30})});
    ASSERT_EQ(titles.Candidates.size(), 4u);
    ASSERT_EQ(titles.MainFeature, 0);
    const DvdCandidate& main = titles.Candidates[0];
    // The 30 s chain beats the 15 s making-of, which in turn beats each 12 s part on its own.
    EXPECT_EQ(main.Titles, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(main.PlayingMs, 30000);
    EXPECT_EQ(main.CellCount, 4);
    EXPECT_TRUE(main.Joinable);
    // Cells 0 to 29 fill part 1, and 30 to 49 are part 2's sectors 0 to 19. They are joined as two
    // pieces totalling 50 sectors.
    EXPECT_EQ(InSectors(main.Pieces), (SectorPieces{{1, 0, 30}, {2, 0, 20}}));
    EXPECT_EQ(main.ByteCount, 50 * Sector);
    // Each title on its own is just itself.
    EXPECT_EQ(titles.Titles[2].PlayingMs, 12000);
    EXPECT_EQ(titles.Titles[3].PlayingMs, 15000);
    EXPECT_EQ(titles.Titles[3].VobFiles, std::vector<std::string>{"VTS_02_1.VOB"});
    EXPECT_EQ(titles.Titles[0].VobFiles, std::vector<std::string>{"VTS_01_1.VOB"});
    // Title 2's cell, 20 to 39, crosses from part 1 into part 2, so it lists both files.
    EXPECT_EQ(titles.Titles[1].VobFiles, (std::vector<std::string>{"VTS_01_1.VOB", "VTS_01_2.VOB"}));
}

TEST(DvdTitleBytes, WhatTheNavigationCannotTellIsUnknownAndWhatLiesPastThePartsIsNotJoined)
{
    // Title 1 plays part 2, then part 1; title 2's second chain cannot be read; title 3's cell
    // ends past the parts.
    BuiltChainSet built = BuildChainSet({{{1, 1}}, {{2, 1}, {3, 1}}, {{4, 1}}},
                                        {{{CellOf(25, 29), CellOf(0, 4)}, {CallMenu}, {}},
                                         {{CellOf(5, 9)}, {CallMenu}, {}},
                                         {{CellOf(10, 14)}, {CallMenu}, {}},
                                         {{CellOf(15, 99)}, {CallMenu}, {}}});
    // Overwrites the offset in chain 3's entry, at 8 + 8·2 bytes past the table start plus 4, so
    // that it points far past the file. Title 2's second chapter can then not be read.
    PutU32(built.Data, built.ChainsAt + 8 + 8 * 2 + 4, 0xFFFFFF00);
    const DvdTitles titles =
        DescribeDvdTitles(NavigationOf(TableOf(1, 3), {{1, built.Data}}), {PartsOf(1, {20, 20})});
    ASSERT_EQ(titles.Titles.size(), 3u);
    EXPECT_EQ(titles.Titles[0].VobFiles, (std::vector<std::string>{"VTS_01_1.VOB", "VTS_01_2.VOB"}));
    // Cell 25 to 29 is part 2's sectors 5 to 9. It comes before part 1's 0 to 4 because play order
    // is kept.
    EXPECT_EQ(InSectors(titles.Titles[0].Pieces), (SectorPieces{{2, 5, 5}, {1, 0, 5}}));
    EXPECT_TRUE(titles.Titles[1].Damaged);
    // Title 2's first chain reads fine, but with one chain unreadable its whole time is unknown,
    // -1.
    EXPECT_EQ(titles.Titles[1].PlayingMs, -1);
    EXPECT_TRUE(titles.Titles[2].Damaged);
    // Title 3's time is known, but its cell runs to sector 99 of only 40. It is damaged, names no
    // file, and leaves title 1 as the main feature.
    EXPECT_EQ(titles.Titles[2].PlayingMs, 2000);
    EXPECT_TRUE(titles.Titles[2].VobFiles.empty());
    EXPECT_EQ(titles.MainFeature, 0);
}

TEST(DvdMainFeature, LongestThenBiggestThenLowestNumber)
{
    struct Case {
        const char* Name;
        std::vector<ChainCell> Cells; // one title each
        int Main;                     // index
    };
    const Case cases[] = {
        {"trailers ahead of the film", {CellOf(0, 9, 6), CellOf(10, 19, 6), CellOf(20, 99, 30)}, 2},
        {"the same length: more bytes", {CellOf(0, 9, 30), CellOf(10, 29, 30), CellOf(30, 39, 30)}, 1},
        {"the same length and bytes: the lower number", {CellOf(0, 9, 30), CellOf(10, 19, 30)}, 0},
        {"an unknown length loses to any known", {{0, 89, 0x000000AA, 0}, CellOf(90, 99, 1)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<Chain> chains;
        for (const ChainCell& cell : c.Cells)
            chains.push_back({{cell}, {CallMenu}, {}});
        const BuiltChainSet built = BuildChainSet(OneChainEach(c.Cells.size()), chains);
        const DvdTitles titles =
            DescribeDvdTitles(NavigationOf(TableOf(1, static_cast<int>(c.Cells.size())), {{1, built.Data}}),
                              {PartsOf(1, {100})});
        EXPECT_EQ(titles.MainFeature, c.Main);
    }
}

TEST(DvdMainFeature, AnglesAndInterleavingAreFlaggedAndNeverChosen)
{
    struct Case {
        const char* Name;
        std::uint8_t Flags;
        int Angles; // in the title table
        bool Angled;
    };
    const Case cases[] = {
        {"plain", 0x00, 1, false},
        {"seamless play and a new time base", 0x0A, 1, false},
        {"first cell of an angle block", 0x50, 1, true},
        {"inside an angle block", 0x90, 1, true},
        {"last of an angle block", 0xD0, 1, true},
        {"interleaved", 0x04, 1, true},
        {"block mode without the angle type", 0x40, 1, false},
        {"several angles in the title table", 0x00, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const BuiltChainSet built = BuildChainSet(
            OneChainEach(2), {{{CellOf(0, 79, 60, c.Flags), CellOf(80, 89, 60, c.Flags)}, {CallMenu}, {}},
                              {{CellOf(90, 99, 10)}, {CallMenu}, {}}});
        const DvdTitles titles = DescribeDvdTitles(
            NavigationOf({{1, 1, 2, c.Angles}, {1, 2, 1, 1}}, {{1, built.Data}}), {PartsOf(1, {100})});
        ASSERT_EQ(titles.Titles.size(), 2u);
        EXPECT_EQ(titles.Titles[0].Angled, c.Angled);
        EXPECT_EQ(titles.Titles[0].Joinable(), !c.Angled);
        EXPECT_EQ(titles.Candidates[0].Joinable, !c.Angled);
        // An angled title is never joinable, and the main feature falls to the 10 s title 2.
        EXPECT_EQ(titles.MainFeature, c.Angled ? 1 : 0);
        EXPECT_FALSE(titles.Titles[0].Damaged);
    }
}

TEST(DvdTitleTable, WithoutItTheSetsTitlesAreNumberedInSetOrder)
{
    const BuiltChainSet one = BuildChainSet(
        OneChainEach(2), {{{CellOf(0, 9)}, {JumpSetTitle(2)}, {}}, {{CellOf(10, 19)}, {CallMenu}, {}}});
    const BuiltChainSet three = BuildChainSet(OneChainEach(1), {{{CellOf(0, 9, 20)}, {CallMenu}, {}}});
    // An empty table leaves TitleTableRead false. Set 3 is given without a set 2.
    const DvdTitles titles = DescribeDvdTitles(NavigationOf({}, {{1, one.Data}, {3, three.Data}}),
                                               {PartsOf(1, {20}), PartsOf(3, {10})});
    EXPECT_TRUE(titles.NavigationRead);
    EXPECT_FALSE(titles.TitleTableRead);
    ASSERT_EQ(titles.Titles.size(), 3u);
    // Numbers run through the sets in order: set 1's titles are 1 and 2, and set 3's is 3. The
    // angle count is -1, unknown without the table.
    EXPECT_EQ(titles.Titles[2].Number, 3);
    EXPECT_EQ(titles.Titles[2].TitleSet, 3);
    EXPECT_EQ(titles.Titles[2].TitleInSet, 1);
    EXPECT_EQ(titles.Titles[2].Angles, -1);
    EXPECT_EQ(titles.Titles[0].ContinuesIn, std::vector<int>{2});
    // Set 3's 20 s title beats the 4 s chain of titles 1 and 2.
    EXPECT_EQ(titles.MainFeature, 2);
    ASSERT_NE(titles.Title(3), nullptr);
    EXPECT_EQ(titles.Title(3)->PlayingMs, 20000);
    EXPECT_EQ(titles.Title(4), nullptr);
}

TEST(DvdTitleTable, NumbersSkipWhereEntriesAreDroppedAndJumpsFollowThem)
{
    // Entry 1 names set 0 and is dropped: the disc's title 3 is the second entry kept.
    BuiltVideoManager manager = BuildVideoManager({{0, 1, 1, 1}, {1, 1, 1, 1}, {1, 2, 1, 1}});
    const BuiltChainSet set = BuildChainSet(
        OneChainEach(2), {{{CellOf(0, 9)}, {JumpTitle(3)}, {}}, {{CellOf(10, 19)}, {CallMenu}, {}}});
    TempDir dir;
    WriteBytes(dir.File("VIDEO_TS.IFO"), manager.Data);
    WriteBytes(dir.File("VTS_01_0.IFO"), set.Data);
    // This reads the navigation from the files written, not from NavigationOf, so the title
    // table's own numbering is tested.
    const DvdTitles titles = DescribeDvdTitles(ReadDvdNavigation(PathText(dir.Path())), {PartsOf(1, {20})});
    ASSERT_EQ(titles.Titles.size(), 2u);
    EXPECT_EQ(titles.Titles[0].Number, 2);
    EXPECT_EQ(titles.Titles[1].Number, 3);
    // The jump names disc title 3, which is set 1's title 2, numbered 3 because entry 1 still
    // counts.
    EXPECT_EQ(titles.Titles[0].ContinuesIn, std::vector<int>{3});
}

TEST(DvdTitleTable, NoNavigationAtAllSaysSo)
{
    TempDir dir;
    WriteBytes(dir.File("VTS_01_1.VOB"), Pattern(4096, 1));
    // The folder holds one part of set 1 and no .IFO or .BUP file. The reader must report no
    // navigation, no titles, and main feature -1.
    const DvdTitles titles = ReadDvdTitles({PathText(dir.Path()), {{1, {{1, dir.File("VTS_01_1.VOB")}}}}});
    EXPECT_FALSE(titles.NavigationRead);
    EXPECT_TRUE(titles.Titles.empty());
    EXPECT_TRUE(titles.Candidates.empty());
    EXPECT_EQ(titles.MainFeature, -1);
}

} // namespace
} // namespace splicora::test
