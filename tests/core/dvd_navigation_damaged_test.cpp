// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged navigation files: cut short, pointing past their end, claiming more entries than they
// hold. Each is read without a fault and tells only what its bytes hold. This program also runs
// under the address and undefined-behaviour sanitizers, where every read past a file's bytes fails.
#include "dvd_navigation.h"
#include "dvd_test_support.h"
#include "dvd_titles.h"
#include "test_support.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace splicora::test
{
namespace
{

// 0:01:02.12 at 25, 1:30:00.00 at 25, 0:00:02.15 at 29.97
const std::vector<std::uint32_t> GoodTimes{0x00010252, 0x01300040, 0x000002D5};
// These follow from the times above. 62 s plus 12 of 25 frames gives 62480 ms. 1:30:00 gives
// 5400000 ms. 2 s plus 15 frames at 29.97, about half a second, gives 2500 ms.
const std::vector<std::int64_t> GoodMs{62480, 5400000, 2500};
// There are four titles in sets 1, 2, 2 and 3; set 2 holds two of them.
const std::vector<DvdTitle> GoodTitles{{1, 1, 1, 1}, {2, 1, 12, 1}, {2, 2, 3, 2}, {3, 1, 1, 1}};

// A copy of the first Count bytes in a buffer of exactly that size, so the sanitizer sees any
// read past it.
Bytes Cut(const Bytes& Data, std::size_t Count)
{
    // Count must not exceed Data.size().
    return Bytes(Data.begin(), Data.begin() + static_cast<std::ptrdiff_t>(Count));
}

TEST(DvdNavigationDamaged, TitleSetCutAnywhereTellsWhatItsBytesHold)
{
    const BuiltTitleSet built = BuildTitleSet(GoodTimes);
    // Every cut length is tried, from an empty file up to and including the whole file.
    for (std::size_t length = 0; length <= built.Data.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        const Bytes bytes = Cut(built.Data, length);
        const DvdTitleSetNavigation set = ParseTitleSet(bytes);
        // VideoNeeds and TitleCountNeeds are the lengths from which the video attributes and the
        // title count are complete. Either one alone is enough for Read to be true.
        const bool videoWhole = length >= built.VideoNeeds;
        const bool countWhole = length >= built.TitleCountNeeds;
        EXPECT_EQ(set.Read, videoWhole || countWhole);
        EXPECT_EQ(set.TitleSet, 0);
        EXPECT_EQ(set.Video.Known, videoWhole);
        // Without a complete title count there is no list at all, not a list of unknowns.
        ASSERT_EQ(set.TitlePlayingMs.size(), countWhole ? GoodTimes.size() : 0u);
        // Each title's time becomes known only once every byte it needs, TimeNeeds[i], lies inside
        // the cut.
        for (std::size_t i = 0; i < set.TitlePlayingMs.size(); ++i)
            EXPECT_EQ(set.TitlePlayingMs[i], length >= built.TimeNeeds[i] ? GoodMs[i] : -1)
                << "title " << i + 1;
    }
}

TEST(DvdNavigationDamaged, TitleTableCutAnywhereKeepsTheWholeEntries)
{
    const BuiltVideoManager built = BuildVideoManager(GoodTitles);
    for (std::size_t length = 0; length <= built.Data.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        const auto read = ParseVideoManager(Cut(built.Data, length));
        const auto whole =
            std::ranges::count_if(built.TitleNeeds, [&](std::size_t Need) { return length >= Need; });
        // The table counts as read only when it yields at least one whole entry.
        EXPECT_EQ(read.has_value(), whole > 0);
        const std::vector<DvdTitle> titles = read.value_or(std::vector<DvdTitle>{});
        ASSERT_EQ(titles.size(), static_cast<std::size_t>(whole));
        for (std::size_t i = 0; i < titles.size(); ++i) {
            EXPECT_EQ(titles[i].TitleSet, GoodTitles[i].TitleSet);
            EXPECT_EQ(titles[i].TitleInSet, GoodTitles[i].TitleInSet);
            EXPECT_EQ(titles[i].Chapters, GoodTitles[i].Chapters);
            EXPECT_EQ(titles[i].Angles, GoodTitles[i].Angles);
        }
    }
}

// A title set file with one change, and the playing times and video it must then give
// (-1 unknown; an empty list: the title count is unknown).
struct TitleSetDamage {
    const char* Name;
    // Damage changes a freshly built file in place. Each case starts from its own build.
    std::function<void(BuiltTitleSet&)> Damage;
    bool Read;
    std::vector<std::int64_t> Ms;
    // This defaults to true. Only the cases that spoil the identifier or the video byte at 0x200
    // list false.
    bool VideoKnown = true;
};

const TitleSetDamage TitleSetDamages[] = {
    {"wrong identifier", [](BuiltTitleSet& B) { B.Data[3] = 'X'; }, false, {}, false},
    {"parts table past the end", [](BuiltTitleSet& B) { PutU32(B.Data, 0xC8, 0xFFFFFFFF); }, true, {}},
    {"parts table at sector 0", [](BuiltTitleSet& B) { PutU32(B.Data, 0xC8, 0); }, true, {}},
    {"chains table past the end",
     [](BuiltTitleSet& B) { PutU32(B.Data, 0xCC, 0x00100000); },
     true,
     {-1, -1, -1}},
    {"chains table sector wraps 32 bits",
     [](BuiltTitleSet& B) { PutU32(B.Data, 0xCC, 0x00200001); },
     true,
     {-1, -1, -1}},
    {"no titles", [](BuiltTitleSet& B) { PutU16(B.Data, B.PartsAt, 0); }, true, {}},
    {"65535 titles", [](BuiltTitleSet& B) { PutU16(B.Data, B.PartsAt, 0xFFFF); }, true, {}},
    {"100 titles", [](BuiltTitleSet& B) { PutU16(B.Data, B.PartsAt, 100); }, true, {}},
    {"99 titles, 3 there", [](BuiltTitleSet& B) { PutU16(B.Data, B.PartsAt, 99); }, true,
     [] {
         // The offsets of titles 4 on are the parts' bytes and zeros behind them: they lead past
         // the file or to the count itself, read as chain number 99.
         std::vector<std::int64_t> ms(99, -1);
         // The first three titles keep their good times; titles 4 to 99 stay -1.
         std::copy(GoodMs.begin(), GoodMs.end(), ms.begin());
         return ms;
     }()},
    {"part offset past the end",
     [](BuiltTitleSet& B) { PutU32(B.Data, B.PartsAt + 8, 0xFFFFFFF0); },
     true,
     {-1, GoodMs[1], GoodMs[2]}},
    {"chain number 0",
     [](BuiltTitleSet& B) { PutU16(B.Data, B.PartsAt + 8 + 12, 0); },
     true,
     {-1, GoodMs[1], GoodMs[2]}},
    {"chain number past the count",
     [](BuiltTitleSet& B) { PutU16(B.Data, B.PartsAt + 8 + 12 + 4 * 1, 4); },
     true,
     {GoodMs[0], -1, GoodMs[2]}},
    {"65535 chains, 3 there", [](BuiltTitleSet& B) { PutU16(B.Data, B.ChainsAt, 0xFFFF); }, true, GoodMs},
    {"chain offset past the end",
     [](BuiltTitleSet& B) { PutU32(B.Data, B.ChainsAt + 8 + 4, 0xFFFFFFFF); },
     true,
     {GoodMs[0], GoodMs[1], -1}},
    {"hours not BCD",
     [](BuiltTitleSet& B) { B.Data[B.ChainAt[1] + 4] = 0x0A; },
     true,
     {GoodMs[0], -1, GoodMs[2]}},
    {"minutes 60",
     [](BuiltTitleSet& B) { B.Data[B.ChainAt[0] + 5] = 0x60; },
     true,
     {-1, GoodMs[1], GoodMs[2]}},
    {"frames of no known rate",
     [](BuiltTitleSet& B) { B.Data[B.ChainAt[0] + 7] = 0x12; },
     true,
     {62000, GoodMs[1], GoodMs[2]}},
    {"reserved aspect", [](BuiltTitleSet& B) { B.Data[0x200] = 0x54; }, true, GoodMs, false},
    {"reserved TV system", [](BuiltTitleSet& B) { B.Data[0x200] = 0x60; }, true, GoodMs, false},
    {"reserved coding", [](BuiltTitleSet& B) { B.Data[0x200] = 0x9C; }, true, GoodMs, false},
};

TEST(DvdNavigationDamaged, TitleSetFieldsOutOfRangeStayUnknown)
{
    // Each case builds its own file, because Damage writes into it.
    for (const TitleSetDamage& c : TitleSetDamages) {
        SCOPED_TRACE(c.Name);
        BuiltTitleSet built = BuildTitleSet(GoodTimes);
        c.Damage(built);
        const DvdTitleSetNavigation set = ParseTitleSet(built.Data);
        EXPECT_EQ(set.Read, c.Read);
        // The whole vector is compared, so a wrong title count fails as well as a wrong time.
        EXPECT_EQ(set.TitlePlayingMs, c.Ms);
        EXPECT_EQ(set.Video.Known, c.VideoKnown);
    }
}

struct TitleTableDamage {
    const char* Name;
    std::function<void(BuiltVideoManager&)> Damage;
    bool Read;
    // Only the set number of each kept entry is compared. That is enough to see which entries were
    // dropped.
    std::vector<int> Sets; // the title sets of the entries kept
};

// Entries start 8 bytes into the title table and are 12 bytes apart. The cases below use byte 6 of
// an entry as its set and byte 7 as its title within the set.
constexpr std::size_t FirstEntry = TitleTableAt + 8;

const TitleTableDamage TitleTableDamages[] = {
    {"wrong identifier", [](BuiltVideoManager& B) { B.Data[11] = 'S'; }, false, {}},
    {"table past the end", [](BuiltVideoManager& B) { PutU32(B.Data, 0xC4, 0xFFFFFFFF); }, false, {}},
    {"table at sector 0", [](BuiltVideoManager& B) { PutU32(B.Data, 0xC4, 0); }, false, {}},
    {"no titles", [](BuiltVideoManager& B) { PutU16(B.Data, TitleTableAt, 0); }, false, {}},
    {"65535 titles", [](BuiltVideoManager& B) { PutU16(B.Data, TitleTableAt, 0xFFFF); }, false, {}},
    // The sector is zeros past the 4 entries: the others name set 0 and are dropped.
    {"99 titles, 4 there",
     [](BuiltVideoManager& B) { PutU16(B.Data, TitleTableAt, 99); },
     true,
     {1, 2, 2, 3}},
    {"set 0", [](BuiltVideoManager& B) { B.Data[FirstEntry + 6] = 0; }, true, {2, 2, 3}},
    {"set 100", [](BuiltVideoManager& B) { B.Data[FirstEntry + 12 + 6] = 100; }, true, {1, 2, 3}},
    {"title 0 of its set", [](BuiltVideoManager& B) { B.Data[FirstEntry + 7] = 0; }, true, {2, 2, 3}},
};

TEST(DvdNavigationDamaged, TitleTableEntriesOutOfRangeAreDropped)
{
    for (const TitleTableDamage& c : TitleTableDamages) {
        SCOPED_TRACE(c.Name);
        BuiltVideoManager built = BuildVideoManager(GoodTitles);
        c.Damage(built);
        const auto titles = ParseVideoManager(built.Data);
        EXPECT_EQ(titles.has_value(), c.Read);
        std::vector<int> sets;
        // An unread table gives an empty list of sets, which matches the cases whose Read is
        // false.
        for (const DvdTitle& t : titles.value_or(std::vector<DvdTitle>{}))
            sets.push_back(t.TitleSet);
        EXPECT_EQ(sets, c.Sets);
    }
}

TEST(DvdNavigationDamaged, CountsOutsideTheirRangeAreUnknown)
{
    BuiltVideoManager built = BuildVideoManager(GoodTitles);
    // Out-of-range counts make only that field unknown (-1). The entry itself is kept, unlike an
    // out-of-range set or title number.
    built.Data[FirstEntry + 1] = 0;           // angles
    PutU16(built.Data, FirstEntry + 2, 1000); // chapters
    const auto read = ParseVideoManager(built.Data);
    ASSERT_TRUE(read);
    const std::vector<DvdTitle>& titles = *read;
    EXPECT_EQ(titles[0].Angles, -1);
    EXPECT_EQ(titles[0].Chapters, -1);
    // The second title's chapters are untouched, so the damage stays with its own entry.
    EXPECT_EQ(titles[1].Chapters, 12);
}

// Files in a folder: where the .IFO is missing, damaged or no file, its .BUP serves.
class DvdNavigationFiles : public ::testing::Test
{
protected:
    void Write(const std::string& Name, const Bytes& Data) { WriteBytes(Dir.File(Name), Data); }
    // This reads the whole temporary folder through the same entry point as a real disc folder.
    DvdNavigation Read() { return ReadDvdNavigation(PathText(Dir.Path())); }

    TempDir Dir;
    // Manager and Set are good file images built for each fixture. Tests write them, or cuts of
    // them, under the names each case needs.
    const Bytes Manager = BuildVideoManager(GoodTitles).Data;
    const Bytes Set = BuildTitleSet(GoodTimes).Data;
};

TEST_F(DvdNavigationFiles, BackupServesWhereTheIfoIsMissingOrDamaged)
{
    Write("VIDEO_TS.BUP", Manager);
    Write("VTS_01_0.BUP", Set);
    // An IFO cut at 0x300 still parses, with video attributes but no titles. The backup must win
    // because it tells more.
    Bytes cut = Cut(Set, 0x300); // video attributes, no titles
    Write("VTS_02_0.IFO", cut);
    Write("VTS_02_0.BUP", Set);
    Bytes wrong = Set;
    wrong[0] = 'X';
    Write("VTS_03_0.IFO", wrong);
    Write("VTS_03_0.BUP", Set);
    // This is a directory named like the information file. Reading it fails, so the backup must be
    // used.
    std::filesystem::create_directory(Dir.Path() / "VTS_04_0.IFO");
    Write("VTS_04_0.BUP", Set);

    const DvdNavigation nav = Read();
    // The title table comes from VIDEO_TS.BUP alone, since no VIDEO_TS.IFO exists.
    EXPECT_TRUE(nav.TitleTableRead);
    EXPECT_EQ(nav.Titles.size(), GoodTitles.size());
    // Sets 1 to 4 are all present, and each gives the good times. This shows the backup served in
    // every one of the four failure kinds.
    ASSERT_EQ(nav.TitleSets.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("set " + std::to_string(i + 1));
        EXPECT_EQ(nav.TitleSets[i].TitleSet, i + 1);
        EXPECT_TRUE(nav.TitleSets[i].Read);
        EXPECT_EQ(nav.TitleSets[i].TitlePlayingMs, GoodMs);
    }
}

TEST_F(DvdNavigationFiles, TheIfoIsKeptWhereTheBackupTellsLess)
{
    Write("VTS_01_0.IFO", Set);
    // A backup cut at 100 bytes gives neither video nor titles. The whole IFO and even the IFO cut
    // at 0x300 tell more, so both are kept.
    Write("VTS_01_0.BUP", Cut(Set, 100));
    Write("VTS_02_0.IFO", Cut(Set, 0x300));
    Write("VTS_02_0.BUP", Cut(Set, 100));
    const DvdNavigation nav = Read();
    ASSERT_EQ(nav.TitleSets.size(), 2u);
    EXPECT_EQ(nav.TitleSets[0].TitlePlayingMs, GoodMs);
    EXPECT_TRUE(nav.TitleSets[1].Read);
    // Set 2's entry is the cut IFO's: video is known, but there is no title list.
    EXPECT_TRUE(nav.TitleSets[1].Video.Known);
    EXPECT_TRUE(nav.TitleSets[1].TitlePlayingMs.empty());
}

TEST_F(DvdNavigationFiles, NothingReadableLeavesEverythingUnknown)
{
    // No VIDEO_TS file at all; set 1 damaged in both copies; set 2 a file of zeros above the read
    // limit; set 3 empty. Every set still has its entry.
    Write("VTS_01_0.IFO", Bytes(5000, 0xFF));
    Write("VTS_01_0.BUP", Bytes(11, 'D'));
    // This file is 9 MiB of zeros.
    Write("VTS_02_0.IFO", Bytes(9 * 1024 * 1024, 0));
    Write("VTS_03_0.BUP", {});
    // A video part of set 1 adds no entry beyond the three sets that have information files.
    Write("VTS_01_1.VOB", Pattern(100, 1));
    const DvdNavigation nav = Read();
    EXPECT_FALSE(nav.TitleTableRead);
    EXPECT_TRUE(nav.Titles.empty());
    ASSERT_EQ(nav.TitleSets.size(), 3u);
    for (const DvdTitleSetNavigation& set : nav.TitleSets) {
        EXPECT_FALSE(set.Read);
        EXPECT_TRUE(set.TitlePlayingMs.empty());
        // Without any playing time, the longest title is unknown.
        EXPECT_EQ(set.LongestTitleMs(), -1);
        EXPECT_FALSE(set.Video.Known);
    }
}

TEST_F(DvdNavigationFiles, NamesInAnyCaseAndOthersIgnored)
{
    Write("video_ts.ifo", Manager);
    Write("Vts_05_0.Bup", Set);
    // Set numbers run from 01 to 99 in exactly two digits, and only the file ending in _0 with an
    // exact extension counts. Of these names, only set 5 is taken.
    Write("vts_00_0.ifo", Set); // no set 0
    Write("vts_5_0.ifo", Set);  // two digits
    Write("vts_06_1.ifo", Set); // not the set's information file
    Write("vts_07_0.ifo.x", Set);
    const DvdNavigation nav = Read();
    EXPECT_TRUE(nav.TitleTableRead);
    ASSERT_EQ(nav.TitleSets.size(), 1u);
    EXPECT_EQ(nav.TitleSets[0].TitleSet, 5);
    EXPECT_EQ(nav.TitleSets[0].TitlePlayingMs, GoodMs);
}

// Three titles of one set: title 1 two cells of chain 1, going on in title 2 (chain 2), going on in
// title 3, whose chapters lie in chains 3 and 4 and which ends at the disc's menu.
BuiltChainSet GoodChains()
{
    // The first list gives each title's chapters as pairs of chain and program. The second gives
    // each chain's cell sector ranges and then its commands. Chain 1 plays sectors 0 to 19 and
    // jumps to title 2; chain 4 ends with a call to the menu.
    return BuildChainSet({{{1, 1}, {1, 2}}, {{2, 1}}, {{3, 1}, {4, 1}}},
                         {{{{0, 9}, {10, 19}}, {JumpSetTitle(2)}, {}},
                          {{{20, 29}}, {JumpSetTitle(3)}, {}},
                          {{{30, 39}}, {}, {}},
                          {{{40, 49}}, {CallMenu}, {}}});
}
// Title 3 has two chapters, in chains 3 and 4.
const std::vector<DvdTitle> GoodChainTable{{1, 1, 2, 1}, {1, 2, 1, 1}, {1, 3, 2, 1}};
// The set has two parts, of 30 and 20 sectors.
const std::vector<std::int64_t> GoodPartSectors{30, 20};
// Title 1 plays sectors 0 to 19, the first 20 sectors of part 1. Title 2 plays sectors 20 to 29,
// which start at byte 20 * 2048 of part 1. Title 3 plays sectors 30 to 49, and sector 30 is the
// first sector of part 2.
const std::vector<PieceList> GoodPieces{{{"VTS_01_1.VOB", 0, 20 * 2048}},
                                        {{"VTS_01_1.VOB", 20 * 2048, 10 * 2048}},
                                        {{"VTS_01_2.VOB", 0, 20 * 2048}}};
// Title 1 goes on into 2 and then 3; title 2 into 3. Title 3 ends at the menu, so it continues in
// none.
const std::vector<std::vector<int>> GoodContinuations{{2, 3}, {3}, {}};

// The promises a reader keeps whatever the bytes: titles 1 to 99, times -1 or from 0, pieces
// inside the parts, and a title joinable only with the pieces its whole navigation names.
void ExpectPromisesKept(const DvdTitles& Titles, const DvdSetParts& Parts)
{
    for (const DvdTitleEntry& title : Titles.Titles) {
        EXPECT_GE(title.Number, 1);
        EXPECT_LE(title.Number, 99);
        EXPECT_GE(title.PlayingMs, -1);
        EXPECT_GE(title.CellCount, 0);
        // A title has pieces exactly when it is neither damaged nor empty of cells.
        EXPECT_EQ(title.Pieces.empty(), title.Damaged || title.CellCount == 0);
        EXPECT_EQ(title.ByteCount, PiecesByteCount(title.Pieces));
        for (const FilePiece& piece : title.Pieces) {
            // Every piece must name one of the set's parts and end inside that part's size.
            const auto part = std::ranges::find(Parts.Parts, piece.Path, &DvdSizedPart::Path);
            ASSERT_NE(part, Parts.Parts.end());
            EXPECT_GE(piece.FirstByte, 0);
            EXPECT_GT(piece.ByteCount, 0);
            EXPECT_LE(piece.FirstByte + piece.ByteCount, part->Size);
        }
    }
}

TEST(DvdTitlesDamaged, ChainsCutAnywhereGiveTheWholeTitleOrNone)
{
    const BuiltChainSet built = GoodChains();
    const DvdSetParts parts = PartsOf(1, GoodPartSectors);
    for (std::size_t length = 0; length <= built.Data.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length));
        const DvdTitles titles =
            DescribeDvdTitles(NavigationOf(GoodChainTable, {{1, Cut(built.Data, length)}}), {parts});
        ExpectPromisesKept(titles, parts);
        ASSERT_EQ(titles.Titles.size(), 3u);
        for (std::size_t t = 0; t < 3; ++t) {
            const DvdTitleEntry& title = titles.Titles[t];
            // A cut may lose a title's pieces, but any pieces it keeps must be the complete good
            // list.
            if (!title.Pieces.empty()) {
                EXPECT_EQ(title.Pieces, GoodPieces[t]) << "title " << t + 1;
            }
            // The chain of titles is cut where a title's commands are, never led elsewhere.
            const std::vector<int>& good = GoodContinuations[t];
            // ContinuesIn may be shortened by a cut, but it must stay a prefix of the good list.
            ASSERT_LE(title.ContinuesIn.size(), good.size());
            EXPECT_TRUE(std::equal(title.ContinuesIn.begin(), title.ContinuesIn.end(), good.begin()));
            // The uncut file must give everything.
            if (length == built.Data.size()) {
                EXPECT_EQ(title.Pieces, GoodPieces[t]);
                EXPECT_EQ(title.ContinuesIn, good);
            }
        }
    }
}

struct ChainDamage {
    const char* Name;
    std::function<void(BuiltChainSet&)> Damage;
    // A damaged title is expected to have no pieces at all; a title that is not damaged must have
    // its good pieces.
    std::vector<bool> Damaged;                 // of each title
    std::vector<std::vector<int>> ContinuesIn; // of each title
};

const ChainDamage ChainDamages[] = {
    {"nothing", [](BuiltChainSet&) {}, {false, false, false}, GoodContinuations},
    {"a chain past the end",
     [](BuiltChainSet& B) { PutU32(B.Data, B.ChainsAt + 8 + 8 * 1 + 4, 0xFFFFFF00); },
     {false, true, false},
     {{2}, {}, {}}},
    {"the chain table past the end",
     [](BuiltChainSet& B) { PutU32(B.Data, 0xCC, 0x00FFFFFF); },
     {true, true, true},
     {{}, {}, {}}},
    {"the chain table at sector 0",
     [](BuiltChainSet& B) { PutU32(B.Data, 0xCC, 0); },
     {true, true, true},
     {{}, {}, {}}},
    {"the parts table past the end",
     [](BuiltChainSet& B) { PutU32(B.Data, 0xC8, 0x00FFFFFF); },
     {true, true, true},
     {{}, {}, {}}},
    {"255 cells, 1 there",
     [](BuiltChainSet& B) { B.Data[B.ChainAt[3] + 3] = 255; },
     {false, false, true},
     GoodContinuations},
    {"no cell table",
     [](BuiltChainSet& B) { PutU16(B.Data, B.ChainAt[0] + 0xE8, 0); },
     {true, false, false},
     GoodContinuations},
    {"the cell table past the chain's bytes",
     [](BuiltChainSet& B) { PutU16(B.Data, B.ChainAt[3] + 0xE8, 0xFFFF); },
     {false, false, true},
     GoodContinuations},
    {"a jump to title 0",
     [](BuiltChainSet& B) { B.Data[B.CommandsAt[1] + 8 + 5] = 0; },
     {false, false, false},
     {{2}, {}, {}}},
    {"a jump to itself",
     [](BuiltChainSet& B) { B.Data[B.CommandsAt[1] + 8 + 5] = 2; },
     {false, false, false},
     {{2}, {}, {}}},
    {"a jump to a title past the set's",
     [](BuiltChainSet& B) { B.Data[B.CommandsAt[1] + 8 + 5] = 99; },
     {false, false, false},
     {{2}, {}, {}}},
    {"round again to the first",
     [](BuiltChainSet& B) {
         // Chain 4 gets one post command, rewritten so that its byte +5 (the title byte the jump
         // cases change) is 1. Its menu call becomes a jump back to title 1. The lists must stop
         // at the first title already met, so each title names the other two once.
         PutU16(B.Data, B.CommandsAt[3] + 2, 1);
         B.Data[B.CommandsAt[3] + 8 + 1] = 0x03;
         B.Data[B.CommandsAt[3] + 8 + 4] = 0;
         B.Data[B.CommandsAt[3] + 8 + 5] = 1;
     },
     {false, false, false},
     {{2, 3}, {3, 1}, {1, 2}}},
    {"a cell whose last sector lies before its first",
     [](BuiltChainSet& B) { PutU32(B.Data, B.CellsAt[1] + 20, 19); },
     {false, true, false},
     GoodContinuations},
    {"sectors past the parts' end",
     [](BuiltChainSet& B) { PutU32(B.Data, B.CellsAt[3] + 20, 50); },
     {false, false, true},
     GoodContinuations},
    {"the last sectors of the 32-bit range",
     [](BuiltChainSet& B) {
         // The first and last sectors are placed at the top of the 32-bit range, where one more
         // sector would overflow. Title 1 must be damaged rather than wrap around.
         PutU32(B.Data, B.CellsAt[0] + 8, 0xFFFFFFFE);
         PutU32(B.Data, B.CellsAt[0] + 20, 0xFFFFFFFF);
     },
     {true, false, false},
     GoodContinuations},
    {"a title's chapters past the end",
     [](BuiltChainSet& B) { PutU32(B.Data, B.PartsAt + 8 + 4, 0xFFFFFF00); },
     // Title 1's chapters would run to title 2's: they cannot be told either.
     {true, true, false},
     {{}, {}, {}}},
    {"the parts table's last byte past the end",
     [](BuiltChainSet& B) { PutU32(B.Data, B.PartsAt + 4, 0xFFFFFFF0); },
     {false, false, true},
     GoodContinuations},
    {"a chapter in chain 0",
     [](BuiltChainSet& B) { PutU16(B.Data, B.PartsAt + 8 + 12 + 4 * 3, 0); },
     {false, false, true},
     GoodContinuations},
    {"a chapter in a chain past the count",
     [](BuiltChainSet& B) { PutU16(B.Data, B.PartsAt + 8 + 12 + 4 * 3, 5); },
     {false, false, true},
     GoodContinuations},
    {"a chapter at program 0",
     [](BuiltChainSet& B) { PutU16(B.Data, B.PartsAt + 8 + 12 + 2, 0); },
     {true, false, false},
     GoodContinuations},
    {"the commands past the end",
     [](BuiltChainSet& B) { PutU16(B.Data, B.ChainAt[0] + 0xE4, 0xFFF0); },
     {false, false, false},
     {{}, {3}, {}}},
    {"65535 pre commands",
     [](BuiltChainSet& B) { PutU16(B.Data, B.CommandsAt[0], 0xFFFF); },
     {false, false, false},
     {{}, {3}, {}}},
    {"65535 post commands, 1 there",
     [](BuiltChainSet& B) { PutU16(B.Data, B.CommandsAt[0] + 2, 0xFFFF); },
     {false, false, false},
     GoodContinuations},
    {"a program map naming cell 0",
     [](BuiltChainSet& B) { B.Data[B.MapAt[0]] = 0; },
     {false, false, false},
     GoodContinuations},
    {"65535 chains, 4 there",
     [](BuiltChainSet& B) { PutU16(B.Data, B.ChainsAt, 0xFFFF); },
     {false, false, false},
     GoodContinuations},
};

TEST(DvdTitlesDamaged, ChainFieldsOutOfRangeMakeTheirTitleDamaged)
{
    const DvdSetParts parts = PartsOf(1, GoodPartSectors);
    for (const ChainDamage& c : ChainDamages) {
        SCOPED_TRACE(c.Name);
        BuiltChainSet built = GoodChains();
        c.Damage(built);
        // The set's navigation is built fresh with the damaged chains, and it is described against
        // the same two parts every time.
        const DvdTitles titles = DescribeDvdTitles(NavigationOf(GoodChainTable, {{1, built.Data}}), {parts});
        ExpectPromisesKept(titles, parts);
        ASSERT_EQ(titles.Titles.size(), 3u);
        for (std::size_t t = 0; t < 3; ++t) {
            SCOPED_TRACE("title " + std::to_string(t + 1));
            EXPECT_EQ(titles.Titles[t].Damaged, c.Damaged[t]);
            // A damaged title must have no pieces; every other title keeps its good ones.
            EXPECT_EQ(titles.Titles[t].Pieces, c.Damaged[t] ? PieceList{} : GoodPieces[t]);
            EXPECT_EQ(titles.Titles[t].ContinuesIn, c.ContinuesIn[t]);
        }
    }
}

TEST(DvdTitlesDamaged, TheMostATableCanClaimIsReadInBoundedTime)
{
    // 99 titles of 999 chapters, each chapter in a chain of its own, all 65535 chains one chain of
    // 255 cells, 255 programs and 255 post commands: a file of about a mebibyte that names
    // 16 million cells and commands.
    constexpr std::size_t Titles = 99, Chapters = 999, Chains = 65535, Cells = 255;
    // The parts table has an 8-byte header, 4 bytes per title offset and 4 bytes per chapter: 8 +
    // 396 + 395604 = 396008 bytes.
    const std::size_t partsSize = 8 + 4 * Titles + 4 * Titles * Chapters;
    // The chains table starts at the first whole sector after the parts table, which sits at
    // sector 1 (set at 0xC8 below).
    const std::size_t chainsAt = (1 + (partsSize + DvdSector - 1) / DvdSector) * DvdSector;
    // All 65535 chain entries point at one chain, which lies after the 8-byte header and 8 bytes
    // per entry: 8 + 524280 = 524288.
    const std::size_t chainAt = 8 + 8 * Chains;
    // Inside the chain, commands start at 0xEC (236), with an 8-byte header and 8 bytes per
    // command. The program map follows, one byte per cell, then the cells. This gives mapAt = 236
    // + 8 + 2040 = 2284 and cellsAt = 2540.
    const std::size_t commandsAt = 0xEC, mapAt = commandsAt + 8 + 8 * Cells, cellsAt = mapAt + Cells + 1;
    // The 255 cells take 24 bytes each, so the chains table is 524288 + 2540 + 6120 = 532948
    // bytes.
    const std::size_t chainsSize = chainAt + cellsAt + 24 * Cells;
    Bytes d(chainsAt + chainsSize, 0);
    PutId(d, "DVDVIDEO-VTS");
    PutU32(d, 0xC8, 1);
    PutU32(d, 0xCC, static_cast<std::uint32_t>(chainsAt / DvdSector));
    PutU16(d, DvdSector, Titles);
    // The table's last byte is stored, which is its size minus one.
    PutU32(d, DvdSector + 4, static_cast<std::uint32_t>(partsSize - 1));
    for (std::size_t t = 0; t < Titles; ++t) {
        // Each title's chapter entries follow the 99 title offsets, 999 entries of 4 bytes per
        // title.
        const std::size_t first = 8 + 4 * Titles + 4 * Chapters * t;
        PutU32(d, DvdSector + 8 + 4 * t, static_cast<std::uint32_t>(first));
        for (std::size_t c = 0; c < Chapters; ++c) {
            // The 98901 chapters name chains 1 to 65535 in turn and then wrap around. Every
            // chapter starts at program 1.
            PutU16(d, DvdSector + first + 4 * c, static_cast<unsigned>((t * Chapters + c) % Chains + 1));
            PutU16(d, DvdSector + first + 4 * c + 2, 1);
        }
    }
    PutU16(d, chainsAt, Chains);
    PutU32(d, chainsAt + 4, static_cast<std::uint32_t>(chainsSize - 1));
    for (std::size_t c = 0; c < Chains; ++c)
        PutU32(d, chainsAt + 8 + 8 * c + 4, static_cast<std::uint32_t>(chainAt));
    const std::size_t h = chainsAt + chainAt;
    // Byte 3 of the chain is its cell count, as in the "255 cells" case above; byte 2 is set to
    // the same 255.
    d[h + 2] = Cells;
    d[h + 3] = Cells;
    // These are the offsets of the commands, the program map and the cells, at the positions the
    // damage cases use.
    PutU16(d, h + 0xE4, static_cast<unsigned>(commandsAt));
    PutU16(d, h + 0xE6, static_cast<unsigned>(mapAt));
    PutU16(d, h + 0xE8, static_cast<unsigned>(cellsAt));
    // The chain has 255 post commands, counted at byte 2 of the command header.
    PutU16(d, h + commandsAt + 2, Cells);
    for (std::size_t i = 0; i < Cells; ++i) {
        // Each command is a jump to title 2, written as two 32-bit halves.
        PutU32(d, h + commandsAt + 8 + 8 * i, static_cast<std::uint32_t>(JumpSetTitle(2) >> 32));
        PutU32(d, h + commandsAt + 12 + 8 * i, static_cast<std::uint32_t>(JumpSetTitle(2)));
        // Program i + 1 starts at cell i + 1.
        d[h + mapAt + i] = static_cast<std::uint8_t>(i + 1);
        PutU32(d, h + cellsAt + 24 * i + 4, 0x00000140);
        // Cell i plays only sector i, which lies inside the single part of 300 sectors.
        PutU32(d, h + cellsAt + 24 * i + 8, static_cast<std::uint32_t>(i));
        PutU32(d, h + cellsAt + 24 * i + 20, static_cast<std::uint32_t>(i));
    }
    std::vector<DvdTitle> table;
    for (int t = 1; t <= static_cast<int>(Titles); ++t)
        table.push_back({1, t, static_cast<int>(Chapters), 1});
    const DvdSetParts parts = PartsOf(1, {300});

    const auto start = std::chrono::steady_clock::now();
    const DvdTitles titles = DescribeDvdTitles(NavigationOf(table, {{1, d}}), {parts});
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The limit is loose enough for sanitizer builds. It fails only when reading grows with what
    // the table claims rather than with its bytes.
    EXPECT_LT(seconds, 20.0); // some hundredths of a second in a plain build
    ExpectPromisesKept(titles, parts);
    ASSERT_EQ(titles.Titles.size(), Titles);
    // Each title plays 999 chains of 255 cells: past what a title can play, so none is joined.
    for (const DvdTitleEntry& title : titles.Titles) {
        EXPECT_TRUE(title.Damaged);
        // A damaged title is never joinable.
        EXPECT_FALSE(title.Joinable());
    }
    // With every title damaged, no main feature is chosen.
    EXPECT_EQ(titles.MainFeature, -1);
}

TEST(DvdNavigationFolder, MissingFolderGivesNothing)
{
    TempDir dir;
    // The path names a folder that does not exist, so there is neither a title table nor any title
    // set.
    const DvdNavigation nav = ReadDvdNavigation(dir.File("none"));
    EXPECT_FALSE(nav.TitleTableRead);
    EXPECT_TRUE(nav.TitleSets.empty());
}

} // namespace
} // namespace splicora::test
