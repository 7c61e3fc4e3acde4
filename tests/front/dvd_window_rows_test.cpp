// SPDX-License-Identifier: GPL-3.0-or-later
// The DVD window's title rows (texts, notes, checks, the current row) and what OK makes of the
// checks (one source per title, a chain as one, titles that cannot be joined refused), over titles
// described by hand on real VOB files in a temporary folder.
#include "dvd_intake.h"
#include "dvd_test_support.h"
#include "dvd_window_rows.h"
#include "front_fakes.h"
#include "mpeg_streams.h"
#include "quantity_texts.h"
#include "test_support.h"
#include "translations.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace splicora
{
namespace
{

namespace fs = std::filesystem;

// Five titles over three sets:
//   1  set 1, a 2 s cell played 30 times, over zeros: no picture
//   2  set 2, continues in 3; its piece starts 4 KiB into VTS_02_1.VOB, where a 720x480 stream is
//   3  set 2, over VTS_02_2.VOB and VTS_02_3.VOB
//   4  set 3, two angles
//   5  set 3, damaged, no pieces
// The main feature is the chain of titles 2 and 3.
DvdTitleEntry Entry(int Number, int TitleSet, std::int64_t PlayingMs, int Chapters, int Angles)
{
    // Fields not set here keep their defaults; -1 marks a playing time, chapter count or angle
    // count not known, and the rows show each of these as "?".
    DvdTitleEntry title;
    title.Number = Number;
    title.TitleSet = TitleSet;
    title.PlayingMs = PlayingMs;
    title.Chapters = Chapters;
    title.Angles = Angles;
    return title;
}

// Builds the disc described above for each test in a fresh temporary folder, so a test may change
// folder or titles without touching another test.
class DvdWindowRowsTest : public ::testing::Test, protected test::FakeFront
{
protected:
    DvdWindowRowsTest()
    {
        // folder.Folder names this VIDEO_TS directory, and Vob resolves every file name inside it.
        const fs::path videoTs = dir.Path() / "VIDEO_TS";
        fs::create_directories(videoTs);
        folder.Folder = test::PathText(videoTs);
        const auto write = [&](const char* Name, const test::Bytes& Data) {
            test::WriteBytes(Vob(Name), Data);
        };
        // Zeros only, and title 1 reads just its first 2048 bytes, so nothing there gives a
        // resolution or aspect ratio and both columns show "?".
        write("VTS_01_1.VOB", test::Bytes(8192, 0));
        // The MPEG stream is written on its own, then put behind 4096 zero bytes in VTS_02_1.VOB,
        // so title 2's piece at offset 4096 starts exactly on the stream. The temporary stream
        // file is removed, leaving only VOBs in the folder.
        const std::string stream = Vob("stream.mpg");
        EXPECT_TRUE(test::WriteMpegFile(stream, {720, 480, "4:3", "30000/1001"}));
        test::Bytes second(4096, 0);
        const test::Bytes mpeg = test::ReadBytes(stream);
        second.insert(second.end(), mpeg.begin(), mpeg.end());
        write("VTS_02_1.VOB", second);
        fs::remove(test::ToPath(stream));
        // Title 3 reads 4096 bytes of this file from offset 2048, plus all 2048 bytes of
        // VTS_02_3.VOB: 4096 + 2048 = 6144, its ByteCount.
        write("VTS_02_2.VOB", test::Pattern(6144, 2));
        write("VTS_02_3.VOB", test::Pattern(2048, 3));
        write("VTS_03_1.VOB", test::Bytes(4096, 0));
        // Each set maps its part numbers to VOB paths; the rows fall back to these sets when no
        // title can be read.
        folder.Sets = {{1, {{1, Vob("VTS_01_1.VOB")}}},
                       {2, {{1, Vob("VTS_02_1.VOB")}, {2, Vob("VTS_02_2.VOB")}, {3, Vob("VTS_02_3.VOB")}}},
                       {3, {{1, Vob("VTS_03_1.VOB")}}}};

        // Both read flags are set, so the window lists titles; the second test clears titles to
        // reach the fallback to sets.
        titles.NavigationRead = true;
        titles.TitleTableRead = true;
        // 2000 ms shows as "0:00:02", and the repeated cell fields give the note "plays a 2 s
        // piece 30 times".
        DvdTitleEntry one = Entry(1, 1, 2000, 1, 1);
        one.ByteCount = 2048;
        one.Pieces = {{Vob("VTS_01_1.VOB"), 0, 2048}};
        one.RepeatedCellMs = 2000;
        one.RepeatedCellPlays = 30;
        one.VobFiles = {Vob("VTS_01_1.VOB")};
        // 3723000 ms is 3723 s, or 1 h 2 min 3 s, which shows as "1:02:03". Each piece is a file,
        // an offset and a length, and ContinuesIn gives the note "continues in title 3".
        DvdTitleEntry two = Entry(2, 2, 3723000, 12, 1);
        two.Pieces = {{Vob("VTS_02_1.VOB"), 4096, static_cast<std::int64_t>(mpeg.size())}};
        two.ByteCount = PiecesByteCount(two.Pieces);
        two.ContinuesIn = {3};
        two.VobFiles = {Vob("VTS_02_1.VOB")};
        // 60000 ms shows as "0:01:00", and its two VOB files show as "VTS_02_2–3.VOB" with an en
        // dash.
        DvdTitleEntry three = Entry(3, 2, 60000, -1, 1);
        three.Pieces = {{Vob("VTS_02_2.VOB"), 2048, 4096}, {Vob("VTS_02_3.VOB"), 0, 2048}};
        three.ByteCount = 6144;
        three.VobFiles = {Vob("VTS_02_2.VOB"), Vob("VTS_02_3.VOB")};
        // 5000000 ms is 1 h 23 min 20 s, which makes it the longest title. Angled makes its row
        // refused with the note "several angles", so it is never the checked main feature.
        DvdTitleEntry four = Entry(4, 3, 5000000, 3, 2);
        four.ByteCount = 4096;
        four.Pieces = {{Vob("VTS_03_1.VOB"), 0, 4096}};
        four.Angled = true;
        four.VobFiles = {Vob("VTS_03_1.VOB")};
        // Damaged, with no pieces and no files: the Files, Resolution and AspectRatio texts stay
        // empty and the row is refused.
        DvdTitleEntry five = Entry(5, 3, -1, -1, -1);
        five.Damaged = true;
        titles.Titles = {one, two, three, four, five};
        // One candidate per title, built as the intake would build it. A title takes the titles it
        // continues in, with their pieces appended in order, and is joinable only if every title
        // in it is. The second candidate is therefore titles 2 and 3.
        for (const DvdTitleEntry& title : titles.Titles) {
            DvdCandidate candidate{{title.Number},  title.PlayingMs, title.ByteCount,
                                   title.CellCount, title.Pieces,    title.Joinable()};
            for (const int next : title.ContinuesIn) {
                const DvdTitleEntry& more = *titles.Title(next);
                candidate.Titles.push_back(next);
                candidate.Pieces.insert(candidate.Pieces.end(), more.Pieces.begin(), more.Pieces.end());
                candidate.Joinable = candidate.Joinable && more.Joinable();
            }
            titles.Candidates.push_back(candidate);
        }
        // An index into Candidates, not a title number: 1 picks the chain of titles 2 and 3.
        titles.MainFeature = 1;
    }

    // Also names the temporary stream.mpg, since that file is written in the same folder.
    std::string Vob(const std::string& Name) const
    {
        return test::PathText(test::ToPath(folder.Folder) / Name);
    }

    // The temporary folder lives as long as the fixture, so the VOB paths stay valid for the whole
    // test.
    test::TempDir dir;
    DvdFolder folder;
    DvdTitles titles;
};

TEST_F(DvdWindowRowsTest, OneRowPerTitleWithItsTextsNotesAndTheMainFeatureChecked)
{
    const DvdWindowRows shown = DescribeDvdWindow(folder, titles);
    // There is one row for every title, including the damaged one.
    ASSERT_EQ(shown.Rows.size(), 5u);
    // Title, set, length, chapters, angles, files, resolution, aspect ratio, note.
    const std::vector<std::vector<std::string>> expected = {
        {"1", "1", "0:00:02", "1", "1", "VTS_01_1.VOB", "?", "?", "plays a 2 s piece 30 times"},
        {"2", "2", "1:02:03", "12", "1", "VTS_02_1.VOB", "720x480", "4:3", "continues in title 3"},
        {"3", "2", "0:01:00", "?", "1", "VTS_02_2\u20133.VOB", "?", "?", ""},
        {"4", "3", "1:23:20", "3", "2", "VTS_03_1.VOB", "?", "?", "several angles"},
        {"5", "3", "?", "?", "?", "", "", "", "damaged navigation"},
    };
    // The columns come in the same order as each inner list of expected.
    const dvd_column::Column columns[] = {
        dvd_column::Title,      dvd_column::TitleSet,    dvd_column::PlayingTime,
        dvd_column::Chapters,   dvd_column::Angles,      dvd_column::Files,
        dvd_column::Resolution, dvd_column::AspectRatio, dvd_column::Note};
    for (std::size_t row = 0; row < expected.size(); ++row) {
        SCOPED_TRACE(row + 1);
        EXPECT_EQ(shown.Rows[row].Title, static_cast<int>(row) + 1);
        for (std::size_t c = 0; c < std::size(columns); ++c)
            EXPECT_EQ(shown.Rows[row].Texts[columns[c]], expected[row][c]) << columns[c];
        // Size is checked against each title's own ByteCount, not the chain's total.
        EXPECT_EQ(shown.Rows[row].Texts[dvd_column::Size], FormatByteSize(titles.Titles[row].ByteCount));
        // Rows 4 and 5 (indices 3 and 4) are refused, for angles and for damaged navigation.
        EXPECT_EQ(shown.Rows[row].Refused, row >= 3);
    }
    // The chain's two rows checked, its first current; not the longer title with angles.
    EXPECT_EQ(shown.Checked, (std::vector<bool>{false, true, true, false, false}));
    EXPECT_EQ(shown.CurrentRow, 1);
    EXPECT_EQ(shown.Note, "");

    // No main feature: nothing checked, the first row current.
    titles.MainFeature = -1;
    const DvdWindowRows none = DescribeDvdWindow(folder, titles);
    EXPECT_EQ(none.Checked, std::vector<bool>(5, false));
    EXPECT_EQ(none.CurrentRow, 0);
}

TEST_F(DvdWindowRowsTest, NotesInTheLanguageInUseAndCaseTwinsNamed)
{
    // Each twin lists the name kept, the name left out and its set; set 0 is the folder itself.
    // The set 2 twin shows on every row of set 2 (titles 2 and 3) and on no other row.
    folder.CaseTwins = {{"VIDEO_TS", "video_ts", 0}, {"VTS_02_1.VOB", "vts_02_1.vob", 2}};
    LanguageIndex = 2; // German
    const DvdWindowRows shown = DescribeDvdWindow(folder, titles);
    // The language is reset right away, so the English texts below are not affected by this test.
    LanguageIndex = 0;
    EXPECT_EQ(shown.Rows[0].Texts[dvd_column::Note], "spielt ein Stück von 2 s 30-mal");
    // Title 2 joins its own note and the twin's note with "; ".
    EXPECT_EQ(shown.Rows[1].Texts[dvd_column::Note],
              "wird fortgesetzt in Titel 3; vts_02_1.vob ausgelassen: gleicher Name wie VTS_02_1.VOB");
    EXPECT_EQ(shown.Rows[2].Texts[dvd_column::Note],
              "vts_02_1.vob ausgelassen: gleicher Name wie VTS_02_1.VOB");
    EXPECT_EQ(shown.Rows[3].Texts[dvd_column::Note], "mehrere Winkel");
    // The folder's twin concerns the whole disc: the line under the list.
    EXPECT_EQ(shown.Note, "video_ts ausgelassen: gleicher Name wie VIDEO_TS");

    // Where no title could be read, the sets by their files, the largest checked; both notes.
    titles = {};
    const DvdWindowRows sets = DescribeDvdWindow(folder, titles);
    ASSERT_EQ(sets.Rows.size(), 3u);
    EXPECT_EQ(sets.Rows[1].Title, 0);
    EXPECT_EQ(sets.Rows[1].Texts[dvd_column::Files], "VTS_02_1\u20133.VOB");
    EXPECT_EQ(sets.Rows[1].Parts.size(), 3u);
    EXPECT_EQ(sets.Rows[1].Texts[dvd_column::Note], "vts_02_1.vob left out: same name as VTS_02_1.VOB");
    EXPECT_EQ(sets.Checked, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(sets.CurrentRow, 1);
    // The no-navigation text comes first, then the folder twin on its own line.
    EXPECT_EQ(sets.Note, std::string(Translated(TextId::DvdNoNavigationNote)) +
                             "\nvideo_ts left out: same name as VIDEO_TS");
    // Navigation files that name no title are no better.
    titles.NavigationRead = true;
    EXPECT_EQ(DescribeDvdWindow(folder, titles).Rows.size(), 3u);
}

TEST_F(DvdWindowRowsTest, CheckedTitlesBecomeOneSourceEachAChainAsOne)
{
    const DvdWindowRows shown = DescribeDvdWindow(folder, titles);
    const auto pieces = [&](std::initializer_list<int> Numbers) {
        PieceList all;
        for (const int number : Numbers)
            all.insert(all.end(), titles.Title(number)->Pieces.begin(), titles.Title(number)->Pieces.end());
        return all;
    };
    // Each source name is the folder's last name, a middle dot, then TitleNumbersText of the
    // titles in it.
    const std::string name = "VIDEO_TS \u00B7 ";
    struct Case {
        const char* What;
        std::vector<bool> Checked;
        std::vector<std::pair<std::string, PieceList>> Sources;
        std::vector<std::string> Refused;
    };
    // Checked indices follow the rows. Title 3 checked on its own is its own source, but with
    // title 2 checked as well it is added only once, inside the chain. Each checked refused row
    // becomes a "title N: note" line.
    const Case cases[] = {
        {"the main feature: the chain as one row",
         {false, true, true, false, false},
         {{name + "titles 2\u20133", pieces({2, 3})}},
         {}},
        {"a continuation on its own",
         {false, false, true, false, false},
         {{name + "title 3", pieces({3})}},
         {}},
        {"all: title order, the continuation not again, the others refused",
         {true, true, true, true, true},
         {{name + "title 1", pieces({1})}, {name + "titles 2\u20133", pieces({2, 3})}},
         {"title 4: several angles", "title 5: damaged navigation"}},
        {"nothing checked", {false, false, false, false, false}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const CheckedTitles checked = CheckedTitleSources(folder, titles, shown, c.Checked);
        ASSERT_EQ(checked.Sources.size(), c.Sources.size());
        for (std::size_t i = 0; i < c.Sources.size(); ++i) {
            EXPECT_EQ(checked.Sources[i].Name, c.Sources[i].first);
            // Tip is the whole folder path, the same for every source.
            EXPECT_EQ(checked.Sources[i].Tip, folder.Folder);
            EXPECT_EQ(checked.Sources[i].Pieces, c.Sources[i].second);
        }
        EXPECT_EQ(checked.Refused, c.Refused);
    }
}

// Navigation files built byte by byte on disk: title 1 of 60 s in an angle block, title 2 of 20 s.
// The window lists title 1 unchecked with its note; checked anyway, OK adds title 2 alone and the
// box names title 1.
TEST(DvdTitlesRefused, AnAngleTitleCheckedIsNamedInABoxAndTheOthersAdded)
{
    test::TempDir dir;
    const fs::path videoTs = dir.Path() / "VIDEO_TS";
    fs::create_directories(videoTs);
    const auto file = [&](const char* Name) {
        return test::PathText(videoTs / Name);
    };
    test::WriteBytes(file("VIDEO_TS.IFO"), test::BuildVideoManager({{1, 1, 1, 2}, {1, 2, 1, 1}}).Data);
    // 60 s and 20 s at 25 frames a second; 0x50: the first cell of an angle block.
    const test::BuiltChainSet set =
        test::BuildChainSet({{{1, 1}}, {{2, 1}}}, {{{{0, 79, 0x00010040, 0x50}}, {test::CallMenu}, {}},
                                                   {{{80, 99, 0x00002040, 0}}, {test::CallMenu}, {}}});
    test::WriteBytes(file("VTS_01_0.IFO"), set.Data);
    test::WriteBytes(file("VTS_01_1.VOB"), test::Pattern(100 * test::DvdSector, 5));

    test::FakeFront front;
    // Forces both rows checked, over the window's {false, true}. The recorded window keeps its own
    // checks, because Check edits a copy.
    front.Titles.Check = [](std::vector<bool>& Checked) {
        Checked = {true, true};
    };
    // The folder passed is the parent of VIDEO_TS.
    front.Dvd.AddDvdFolder(test::PathText(dir.Path()));
    ASSERT_EQ(front.Titles.ShownWindows.size(), 1u);
    const DvdWindowRows& shown = front.Titles.ShownWindows[0];
    ASSERT_EQ(shown.Rows.size(), 2u);
    EXPECT_TRUE(shown.Rows[0].Refused);
    EXPECT_EQ(shown.Rows[0].Texts[dvd_column::Note], "several angles");
    EXPECT_EQ(shown.Rows[0].Texts[dvd_column::PlayingTime], "0:01:00");
    EXPECT_EQ(shown.Checked, (std::vector<bool>{false, true}));

    // The refused angle title is left out, so only title 2 becomes a source.
    const MergeSources sources = front.List.CollectSources();
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].Name, "VIDEO_TS \u00B7 title 2");
    // A single warning box names the refused title under the DvdTitlesRefused text.
    const auto boxes = front.Boxes.Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, BoxKind::Warning);
    EXPECT_EQ(boxes[0].Text, std::string(Translated(TextId::DvdTitlesRefused)) + "\ntitle 1: several angles");
}

TEST(DvdTitleTexts, TitleNumbersAndFilledTexts)
{
    // An ascending run of consecutive numbers is shown as a range with an en dash. Numbers out of
    // order or with gaps are listed with commas.
    EXPECT_EQ(TitleNumbersText({3}), "title 3");
    EXPECT_EQ(TitleNumbersText({3, 4, 5}), "titles 3\u20135");
    EXPECT_EQ(TitleNumbersText({5, 3}), "titles 5, 3");
    EXPECT_EQ(TitleNumbersText({3, 4, 6}), "titles 3, 4, 6");
    // The trailing slash is ignored, so the last folder name is still found.
    EXPECT_EQ(TitleSourceName("/media/disc/VIDEO_TS/", {3}), "VIDEO_TS \u00B7 title 3");
    // %n takes the nth argument, and a % not followed by an argument number stays as written.
    EXPECT_EQ(FilledText("%2 and %1, 100%", "a", "b"), "b and a, 100%");
    EXPECT_EQ(FilledText("%1%1", "x"), "xx");
}

} // namespace
} // namespace splicora
