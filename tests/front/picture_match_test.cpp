// SPDX-License-Identifier: GPL-3.0-or-later
// Sources whose pictures differ: which cells the grid marks, their tips, and the question before a
// merge.
#include "front_fakes.h"
#include "merge_checks.h"
#include "messages.h"
#include "picture_match.h"
#include "test_support.h"

#include <array>
#include <gtest/gtest.h>

namespace splicora
{
namespace
{

// Resolution, aspect ratio, frame rate, bit rate.
using Picture = std::array<const char*, 4>;
// Pal and Ntsc differ in resolution, aspect ratio and frame rate but have the same bit rate.
// Unknown is what a file without readable properties shows.
const Picture Pal{"720x576", "16:9", "25 fps", "6000 kbps"};
const Picture Ntsc{"720x480", "4:3", "29.97 fps", "6000 kbps"};
const Picture Unknown{"?", "?", "?", "?"};

// A list of files named 1.vob, 2.vob, ... in Folder with the given pictures.
void Fill(SourceList& List, const std::vector<Picture>& Pictures, const std::string& Folder = "")
{
    for (std::size_t i = 0; i < Pictures.size(); ++i) {
        // Each picture gets a new row. The four picture columns are assumed to run in order from
        // Resolution to BitRate, so col minus Resolution indexes Picture.
        const int row = List.ReserveRow();
        List.SetCell(source_column::FileName, row, Folder + std::to_string(i + 1) + ".vob");
        List.SetCell(source_column::FileSize, row, "10 B");
        for (int col = source_column::Resolution; col <= source_column::BitRate; ++col)
            List.SetCell(col, row, Pictures[i][static_cast<std::size_t>(col - source_column::Resolution)]);
        List.SetRow(row);
    }
}

// The marked cells of each data row, as "r:c" texts.
std::vector<std::string> Marked(const SourceList& List)
{
    std::vector<std::string> marked;
    // As the cases show, the first data row is row 1. Resolution, aspect ratio and frame rate are
    // columns 2 to 4. Bit rate is never marked, even when it differs.
    for (int row = SourceList::FixedRows(); row < List.RowCount(); ++row)
        for (int col = 0; col < SourceList::ColCount(); ++col)
            if (PictureDifferenceAt(List, col, row))
                marked.push_back(std::to_string(row) + ":" + std::to_string(col));
    return marked;
}

TEST(PictureMatch, CellsThatDifferFromTheFirstFilesAreMarked)
{
    struct Case {
        const char* Name;
        std::vector<Picture> Pictures;
        std::vector<std::string> Marked;
        // The first row that differs, 0 for none.
        int MismatchRow;
    };
    // The reference value is chosen per column. In "one unknown cell", row 1 has no aspect ratio,
    // so row 2's 16:9 is the reference, and row 3's 4:3 marks cell 3:3. In "unknown first", row 2
    // (NTSC) is the first file, so row 3 (PAL) differs in three cells.
    const Case cases[] = {
        {"one picture, bit rates differ", {Pal, Pal, {"720x576", "16:9", "25 fps", "9800 kbps"}}, {}, 0},
        {"PAL then NTSC", {Pal, Ntsc, Pal}, {"2:2", "2:3", "2:4"}, 2},
        {"4:3 among 16:9", {Pal, Pal, {"720x576", "4:3", "25 fps", "6000 kbps"}}, {"3:3"}, 3},
        {"picture size", {Pal, {"704x576", "16:9", "25 fps", "?"}}, {"2:2"}, 2},
        // Files without properties are passed over: the first with a value is the first file.
        {"unknown first", {Unknown, Ntsc, Pal, Unknown}, {"3:2", "3:3", "3:4"}, 3},
        {"unknown between", {Pal, Unknown, Pal, Unknown}, {}, 0},
        {"one unknown cell",
         {{"720x576", "?", "25 fps", "?"}, Pal, {"720x576", "4:3", "25 fps", "?"}},
         {"3:3"},
         3},
        // A row the intake is still writing has no value yet.
        {"being written", {Pal, {"720x480", "", "", ""}}, {"2:2"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SourceList list;
        Fill(list, c.Pictures);
        EXPECT_EQ(Marked(list), c.Marked);
        // Row is 0 when no file differs, and Differences is empty exactly in that case.
        const PictureMismatch mismatch = FirstPictureMismatch(list);
        EXPECT_EQ(mismatch.Row, c.MismatchRow);
        EXPECT_EQ(mismatch.Differences.empty(), c.MismatchRow == 0);
    }
}

TEST(PictureMatch, TipSaysWhatTheFirstFileHas)
{
    SourceList list;
    // The folder is chosen per platform so that the tip's file name comes out without its folder
    // on both.
    Fill(list, {Unknown, Pal, Ntsc}, test::IsWindows() ? "C:\\clips\\" : "/clips/");
    EXPECT_EQ(PictureDifferenceTip(list, source_column::Resolution, 3), "The first file, 2.vob, has 720x576");
    EXPECT_EQ(PictureDifferenceTip(list, source_column::FrameRate, 3), "The first file, 2.vob, has 25 fps");
    // A row that matches, an equal bit rate and the file name column all give an empty tip.
    EXPECT_EQ(PictureDifferenceTip(list, source_column::Resolution, 2), "");
    EXPECT_EQ(PictureDifferenceTip(list, source_column::BitRate, 3), "");
    EXPECT_EQ(PictureDifferenceTip(list, source_column::FileName, 3), "");
}

TEST(PictureMatch, MergeAsksOnceAndNoChangesNothing)
{
    test::TempDir dir;
    const std::string folder = dir.File("");
    // Only the first differing file, 3.vob, is named, with its full path. Bit rate is left out
    // because it is equal. In the "No" case two NTSC files follow, yet only one question is asked.
    const std::string question = "The picture of this file differs from the first file's\r\n" + folder +
                                 "3.vob\r\n\r\n"
                                 "Resolution: 720x480, the first file has 720x576\r\n"
                                 "Aspect ratio: 4:3, the first file has 16:9\r\n"
                                 "Frame rate: 29.97 fps, the first file has 25 fps\r\n\r\n"
                                 "Most players show the merged file wrongly from there on\r\n\r\n"
                                 "Do you want to merge the files anyway?";
    const std::string existing = dir.File("old.mpg");
    // This file is the existing target. Its bytes are checked after every case has run.
    test::WriteBytes(existing, test::Pattern(10, 1));
    struct Case {
        const char* Name;
        std::vector<Picture> Pictures;
        std::string Target;
        std::vector<BoxAnswer> Answers;
        // Questions asked, and whether the job starts.
        std::size_t Questions;
        bool Starts;
    };
    const Case cases[] = {
        {"No", {Pal, Unknown, Ntsc, Ntsc}, dir.File("new.mpg"), {BoxAnswer::No}, 1, false},
        {"closed", {Pal, Unknown, Ntsc}, dir.File("new.mpg"), {BoxAnswer::None}, 1, false},
        {"Yes", {Pal, Unknown, Ntsc}, dir.File("new.mpg"), {BoxAnswer::Yes}, 1, true},
        // Then the target's question.
        {"Yes, target exists", {Pal, Unknown, Ntsc}, existing, {BoxAnswer::Yes, BoxAnswer::Yes}, 2, true},
        {"one picture", {Pal, Unknown, Pal}, dir.File("new.mpg"), {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SourceList list;
        Fill(list, c.Pictures, folder);
        test::FakeBoxes boxes;
        // Answers are used in order: first the picture question, then the question about
        // overwriting the target.
        boxes.Answers.assign(c.Answers.begin(), c.Answers.end());
        int started = 0;
        // The lambda takes the place of starting the merge job. It only counts how many times it
        // is called.
        CheckAndStartMerge(c.Target, list, boxes,
                           [&](const MergeSources&, const std::string&) { ++started; });

        EXPECT_EQ(started, c.Starts ? 1 : 0);
        ASSERT_EQ(boxes.Shown.size(), c.Questions);
        // Every box, including the target question, is a question with No as the default. A closed
        // box (None) counts as No.
        for (const MessageBoxData& box : boxes.Shown) {
            EXPECT_EQ(box.Kind, BoxKind::Question);
            EXPECT_EQ(box.DefaultButton, BoxAnswer::No);
        }
        if (c.Questions > 0) {
            EXPECT_EQ(boxes.Shown[0].Text, question);
        }
    }
    // Even after Yes to overwriting, CheckAndStartMerge itself left the target's bytes unchanged.
    EXPECT_EQ(test::ReadBytes(existing), test::Pattern(10, 1));
}

} // namespace
} // namespace splicora
