// SPDX-License-Identifier: GPL-3.0-or-later
// "Add DVD": the forms a DVD folder comes in, the title set rows where a disc's titles cannot be
// read, and what OK and Cancel add, with real files in temporary folders; the titles of a disc
// dvdauthor wrote.
#include "dvd_intake.h"
#include "dvd_test_support.h"
#include "dvd_title_sets.h"
#include "dvd_window_rows.h"
#include "front_fakes.h"
#include "mpeg_streams.h"
#include "platform.h"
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

// Counts the list's batches, to see that a DVD's parts come as one.
class BatchCounter : public SourceListObserver
{
public:
    int Batches = 0;
    void UpdateBegun() override { ++Batches; }
};

class DvdTitleSetsTest : public ::testing::Test, protected test::FakeFront
{
protected:
    // Writes Names (paths below the temporary folder, '/' between folders) with Size bytes each.
    void Make(const std::vector<std::string>& Names, std::size_t Size = 4)
    {
        for (const std::string& name : Names) {
            const fs::path path = dir.Path() / fs::path(name).make_preferred();
            fs::create_directories(path.parent_path());
            test::WriteBytes(test::PathText(path), test::Pattern(Size, 1));
        }
    }
    std::string At(const std::string& Name) const
    {
        return test::PathText(dir.Path() / fs::path(Name).make_preferred());
    }
    std::vector<std::string> ListedFiles() const
    {
        std::vector<std::string> files;
        for (int r = SourceList::FixedRows(); r < List.RowCount(); ++r)
            files.push_back(List.Cell(source_column::FileName, r));
        return files;
    }

    test::TempDir dir;
};

// What a folder's sets come to: set number, then its part numbers.
using SetParts = std::vector<std::pair<int, std::vector<int>>>;

SetParts PartsOf(const DvdFolder& Folder)
{
    SetParts found;
    for (const DvdTitleSetFiles& set : Folder.Sets) {
        found.push_back({set.TitleSet, {}});
        for (const DvdPart& part : set.Parts)
            found.back().second.push_back(part.Number);
    }
    return found;
}

TEST_F(DvdTitleSetsTest, FolderFormsAndNamesInAnyCase)
{
    struct Case {
        const char* Form;
        std::vector<std::string> Files;
        std::string Chosen;
        std::string Expected; // the folder the sets are read from; empty: no sets
        SetParts Sets;
    };
    const Case cases[] = {
        {"disc root",
         {"VIDEO_TS/VIDEO_TS.VOB", "VIDEO_TS/VIDEO_TS.IFO", "VIDEO_TS/VTS_01_0.VOB", "VIDEO_TS/VTS_01_1.VOB",
          "VIDEO_TS/VTS_02_0.VOB", "VIDEO_TS/VTS_02_2.VOB", "VIDEO_TS/VTS_02_1.VOB", "AUDIO_TS/x.vob"},
         "",
         "VIDEO_TS",
         {{1, {1}}, {2, {1, 2}}}},
        {"the VIDEO_TS folder",
         {"VIDEO_TS/VTS_09_1.VOB", "VIDEO_TS/VTS_01_1.VOB"},
         "VIDEO_TS",
         "VIDEO_TS",
         {{1, {1}}, {9, {1}}}},
        {"bare parts",
         {"copy/VTS_03_2.VOB", "copy/VTS_03_1.VOB", "copy/clip.vob"},
         "copy",
         "copy",
         {{3, {1, 2}}}},
        {"lower-case names",
         {"disc/video_ts/vts_01_1.vob", "disc/video_ts/Vts_01_2.Vob"},
         "disc",
         "disc/video_ts",
         {{1, {1, 2}}}},
        {"a gap in the parts", {"VTS_04_3.VOB", "VTS_04_1.VOB"}, "", "", {{4, {1, 3}}}},
        // Menus, other names and set 00 are no title sets.
        {"no sets at all",
         {"VIDEO_TS/VIDEO_TS.VOB", "VIDEO_TS/VTS_01_0.VOB", "VIDEO_TS/VTS_00_1.VOB", "VIDEO_TS/VTS_1_1.VOB",
          "VIDEO_TS/VTS_01_1.VOBX", "VIDEO_TS/movie.vob"},
         "",
         "",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Form);
        test::TempDir disc;
        for (const std::string& name : c.Files) {
            const fs::path path = disc.Path() / fs::path(name).make_preferred();
            fs::create_directories(path.parent_path());
            test::WriteBytes(test::PathText(path), {1});
        }
        const std::string chosen = test::PathText(disc.Path() / fs::path(c.Chosen).make_preferred());
        const DvdFolder found = FindDvdTitleSets(chosen);
        EXPECT_EQ(PartsOf(found), c.Sets);
        if (!c.Sets.empty()) {
            const std::string expected = test::PathText(disc.Path() / fs::path(c.Expected).make_preferred());
            EXPECT_EQ(fs::path(found.Folder).lexically_normal(), fs::path(expected).lexically_normal());
            // Each part's path names its file.
            for (const DvdTitleSetFiles& set : found.Sets)
                for (const DvdPart& part : set.Parts)
                    EXPECT_EQ(platform::KindOfPath(part.Path), platform::PathKind::Other) << part.Path;
        }
    }
}

TEST(DvdMainTitleSet, LongestTitleElseLargestSizeLowerSetOnATie)
{
    struct Set {
        std::int64_t LongestMs, Size;
    };
    struct Case {
        const char* What;
        std::vector<Set> Sets;
        int Main;
    };
    const Case cases[] = {
        {"the movie behind a short first set", {{2000, 900}, {5400000, 800}, {600000, 950}}, 1},
        {"no playing time known: the largest", {{-1, 900}, {-1, 1200}, {-1, 300}}, 1},
        {"a known time beats an unknown one", {{-1, 9000}, {60000, 10}}, 1},
        {"equal times: the lower set", {{60000, 1}, {60000, 2}}, 0},
        {"equal sizes: the lower set", {{-1, 5}, {-1, 5}}, 0},
        {"one set", {{-1, 0}}, 0},
        {"none", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::vector<DvdTitleSetRow> rows;
        for (const Set& set : c.Sets) {
            rows.emplace_back();
            rows.back().TitleSet = static_cast<int>(rows.size());
            rows.back().LongestTitleMs = set.LongestMs;
            rows.back().TotalSize = set.Size;
        }
        EXPECT_EQ(MainTitleSetRow(rows), c.Main);
    }
}

TEST(DvdRowTexts, PlayingTimesAndPartRanges)
{
    EXPECT_EQ(FormatPlayingTime(-1), "?");
    EXPECT_EQ(FormatPlayingTime(0), "0:00:00");
    EXPECT_EQ(FormatPlayingTime(2999), "0:00:02");
    EXPECT_EQ(FormatPlayingTime((2 * 3600 + 1 * 60 + 5) * 1000), "2:01:05");

    const auto set = [](std::vector<int> Numbers, const std::string& Name) {
        DvdTitleSetFiles files{2, {}};
        for (int number : Numbers)
            files.Parts.push_back({number, "/disc/" + Name});
        return PartFilesText(files);
    };
    EXPECT_EQ(set({1}, "VTS_02_1.VOB"), "VTS_02_1.VOB");
    EXPECT_EQ(set({1, 2, 3, 4}, "VTS_02_1.VOB"), "VTS_02_1\u20134.VOB");
    EXPECT_EQ(set({1, 2, 4, 6, 7}, "vts_02_1.vob"), "vts_02_1\u20132, 4, 6\u20137.vob (missing: 3, 5)");
    EXPECT_EQ(set({2}, "VTS_02_2.VOB"), "VTS_02_2.VOB (missing: 1)");
}

TEST_F(DvdTitleSetsTest, SetRowsTellEachSetAndItsFiles)
{
    Make({"VIDEO_TS/VTS_01_1.VOB"}, 10);
    Make({"VIDEO_TS/VTS_02_1.VOB", "VIDEO_TS/VTS_02_3.VOB"}, 1000000);
    ASSERT_TRUE(test::WriteMpegFile(At("VIDEO_TS/VTS_01_1.VOB"), {720, 480, "4:3", "30000/1001"}));
    const DvdFolder folder = FindDvdTitleSets(At("VIDEO_TS"));

    // Set 1's own navigation file read, set 2's not.
    DvdNavigation navigation;
    navigation.TitleSets = {{1, true, {4000, (1 * 3600 + 2 * 60 + 3) * 1000}, {}}, {2, false, {}, {}}};
    const std::vector<DvdTitleSetRow> rows = DescribeTitleSets(folder, navigation);
    ASSERT_EQ(rows.size(), 2u);

    EXPECT_EQ(rows[0].Texts[dvd_column::Title], "");
    EXPECT_EQ(rows[0].Texts[dvd_column::TitleSet], "1");
    EXPECT_EQ(rows[0].Texts[dvd_column::PlayingTime], "1:02:03");
    EXPECT_EQ(rows[0].Texts[dvd_column::Chapters], "?");
    EXPECT_EQ(rows[0].Texts[dvd_column::Files], "VTS_01_1.VOB");
    EXPECT_EQ(rows[0].Texts[dvd_column::Size], FormatByteSize(GetFileSize64(rows[0].Parts[0])));
    EXPECT_EQ(rows[0].Texts[dvd_column::Resolution], "720x480");
    EXPECT_EQ(rows[0].Texts[dvd_column::AspectRatio], "4:3");

    EXPECT_EQ(rows[1].Texts[dvd_column::PlayingTime], "?");
    EXPECT_EQ(rows[1].Texts[dvd_column::Files], "VTS_02_1, 3.VOB (missing: 2)");
    EXPECT_EQ(rows[1].MissingParts, std::vector<int>{2});
    EXPECT_EQ(rows[1].TotalSize, 2000000);
    EXPECT_EQ(rows[1].Texts[dvd_column::Resolution], "?");
    // Set 1 holds the only known, and so the longest, title.
    EXPECT_EQ(MainTitleSetRow(rows), 0);

    // Nothing read: the larger set is the movie.
    EXPECT_EQ(MainTitleSetRow(DescribeTitleSets(folder, {})), 1);
}

TEST_F(DvdTitleSetsTest, OkAddsTheCheckedSetsInNumberAndPartOrderAsOneBatch)
{
    // Without navigation files the largest set (2) is the movie; menus are never added.
    Make({"disc/VIDEO_TS/VIDEO_TS.VOB", "disc/VIDEO_TS/VTS_01_0.VOB", "disc/VIDEO_TS/VTS_01_1.VOB",
          "disc/VIDEO_TS/VTS_10_1.VOB"},
         10);
    Make({"disc/VIDEO_TS/VTS_02_0.VOB", "disc/VIDEO_TS/VTS_02_2.VOB", "disc/VIDEO_TS/VTS_02_1.VOB",
          "disc/VIDEO_TS/VTS_02_10.VOB"},
         500);
    BatchCounter batches;
    List.AddObserver(&batches);

    Dialogs.Answers = {{At("disc")}};
    Dvd.AddDvd();
    ASSERT_EQ(Titles.ShownWindows.size(), 1u);
    const DvdWindowRows& shown = Titles.ShownWindows[0];
    ASSERT_EQ(shown.Rows.size(), 3u);
    EXPECT_EQ(shown.Rows[1].Texts[dvd_column::Files], "VTS_02_1\u20132.VOB");
    EXPECT_EQ(shown.Checked, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(shown.CurrentRow, 1);
    // The window says why it lists sets and not titles.
    EXPECT_EQ(shown.Note, Translated(TextId::DvdNoNavigationNote));
    EXPECT_EQ(ListedFiles(),
              (std::vector<std::string>{At("disc/VIDEO_TS/VTS_02_1.VOB"), At("disc/VIDEO_TS/VTS_02_2.VOB")}));
    EXPECT_EQ(List.Row(), 2);
    EXPECT_EQ(batches.Batches, 1);

    // The user checks set 10 and set 1 as well: sets in number order, after the rows already there.
    Titles.Check = [](std::vector<bool>& Checked) {
        Checked = {true, true, true};
    };
    Dvd.AddDvdFolder(At("disc/VIDEO_TS"));
    EXPECT_EQ(ListedFiles(),
              (std::vector<std::string>{At("disc/VIDEO_TS/VTS_02_1.VOB"), At("disc/VIDEO_TS/VTS_02_2.VOB"),
                                        At("disc/VIDEO_TS/VTS_01_1.VOB"), At("disc/VIDEO_TS/VTS_02_1.VOB"),
                                        At("disc/VIDEO_TS/VTS_02_2.VOB"), At("disc/VIDEO_TS/VTS_10_1.VOB")}));
    EXPECT_EQ(List.Row(), 6);
    EXPECT_EQ(batches.Batches, 2);
    EXPECT_TRUE(Boxes.Shown.empty());
    List.RemoveObserver(&batches);
}

TEST_F(DvdTitleSetsTest, CancelAndNoSetsAddNothing)
{
    Make({"disc/VIDEO_TS/VTS_01_1.VOB", "other/VIDEO_TS.VOB", "other/VTS_01_0.VOB"});
    Titles.Cancels = true;
    Dialogs.Answers = {{At("disc")}, {}, {At("other")}};
    Dvd.AddDvd();
    EXPECT_EQ(Titles.ShownWindows.size(), 1u);
    // A cancelled folder browser shows nothing more.
    Dvd.AddDvd();
    EXPECT_EQ(Titles.ShownWindows.size(), 1u);
    EXPECT_TRUE(Boxes.Shown.empty());

    // Menus only: the box names the folder, and no window shows.
    Dvd.AddDvd();
    EXPECT_EQ(Titles.ShownWindows.size(), 1u);
    const auto boxes = Boxes.Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, BoxKind::Information);
    EXPECT_EQ(boxes[0].Text, NoDvdVideoText(At("other")));
    EXPECT_NE(boxes[0].Text.find(At("other")), std::string::npos);
    EXPECT_TRUE(List.CollectSourceFiles().empty());
}

TEST_F(DvdTitleSetsTest, APartThatCannotBeAddedGetsTheFailureBoxOfAnyBatch)
{
    Make({"VTS_01_1.VOB", "VTS_01_2.VOB"}, 100);
    // The second part goes between the window and OK.
    Titles.Check = [this](std::vector<bool>&) {
        fs::remove(At("VTS_01_2.VOB"));
    };
    Dvd.AddDvdFolder(test::PathText(dir.Path()));
    EXPECT_EQ(ListedFiles(), std::vector<std::string>{At("VTS_01_1.VOB")});
    const auto boxes = Boxes.Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, BoxKind::StandardError);
    EXPECT_NE(boxes[0].Text.find(At("VTS_01_2.VOB")), std::string::npos);
}

// The disc dvdauthor wrote: a 2-second warning as title 1 in set 1, the main film as title 2 in
// set 2 beside a shorter title 3, an NTSC extra as title 4 in set 3. Its own navigation picks
// title 2, and OK adds it as one row of its cells' bytes.
TEST_F(DvdTitleSetsTest, ADvdauthorDiscListsItsTitlesAndAddsTheMainFeature)
{
    const auto fixture = test::DvdFixtureFolder();
    if (!fixture)
        GTEST_SKIP() << test::NoDvdFixture;
    const std::string root = test::PathText(test::ToPath(*fixture).parent_path());
    Dvd.AddDvdFolder(root);
    ASSERT_EQ(Titles.ShownWindows.size(), 1u);
    const DvdWindowRows& shown = Titles.ShownWindows[0];
    ASSERT_EQ(shown.Rows.size(), 4u);
    EXPECT_EQ(shown.Checked, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(shown.CurrentRow, 1);
    EXPECT_EQ(shown.Note, "");

    struct Expected {
        const char* Title;
        const char* Set;
        const char* Length;
        const char* Chapters;
        const char* Resolution;
    };
    const Expected expected[] = {
        {"1", "1", "0:00:02", "1", "352x288"},
        {"2", "2", "0:00:06", "4", "720x576"},
        {"3", "2", "0:00:03", "2", "720x576"},
        {"4", "3", "0:00:03", "1", "720x480"},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& texts = shown.Rows[i].Texts;
        SCOPED_TRACE(texts[dvd_column::Title]);
        EXPECT_EQ(texts[dvd_column::Title], expected[i].Title);
        EXPECT_EQ(texts[dvd_column::TitleSet], expected[i].Set);
        EXPECT_EQ(texts[dvd_column::PlayingTime], expected[i].Length);
        EXPECT_EQ(texts[dvd_column::Chapters], expected[i].Chapters);
        EXPECT_EQ(texts[dvd_column::Angles], "1");
        EXPECT_EQ(texts[dvd_column::Resolution], expected[i].Resolution);
        // ffmpeg writes every clip of the disc as 16:9.
        EXPECT_EQ(texts[dvd_column::AspectRatio], "16:9");
        EXPECT_EQ(texts[dvd_column::Files].substr(0, 7), std::string("VTS_0") + expected[i].Set + "_");
        EXPECT_EQ(texts[dvd_column::Note], "");
        EXPECT_FALSE(shown.Rows[i].Refused);
    }

    // One row: the disc's name and the title, its size the title's bytes, which are the same
    // bytes as the title's pieces.
    ASSERT_EQ(ListedFiles(), std::vector<std::string>{"VIDEO_TS \u00B7 title 2"});
    const int row = SourceList::FixedRows();
    const DvdTitles titles = ReadDvdTitles(FindDvdTitleSets(root));
    const DvdTitleEntry* main = titles.Title(2);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(List.Cell(source_column::FileSize, row), FormatByteSize(main->ByteCount));
    EXPECT_EQ(List.Cell(source_column::Resolution, row), "720x576");
    EXPECT_TRUE(Boxes.Shown.empty());
}

} // namespace
} // namespace splicora
