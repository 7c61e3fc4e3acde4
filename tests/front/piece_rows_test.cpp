// SPDX-License-Identifier: GPL-3.0-or-later
// Rows made of pieces of files (DVD titles): what the intake writes in them, the list operations
// that must carry the pieces with the row, the tips on their names and the failure box.
#include "front_fakes.h"
#include "intake.h"
#include "list_steps.h"
#include "messages.h"
#include "mpeg_streams.h"
#include "picture_match.h"
#include "quantity_texts.h"
#include "source_list.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace splicora
{
namespace
{

class PieceRowsTest : public ::testing::Test, protected test::FakeFront
{
protected:
    PieceRowsTest()
    {
        test::WriteBytes(A, test::Pattern(4000, 1));
        test::WriteBytes(B, test::Pattern(3000, 2));
        test::WriteBytes(dir.File("C.vob"), test::Pattern(77, 3));
        // Titles of different sizes and files, so a row that shows another's pieces shows.
        for (int title = 1; title <= 4; ++title)
            titles[title] = {
                Name(title), Folder(), {{A, 100 * title, 1000 + title}, {B, 0, 10 * title}, {A, 0, title}}};
    }

    static std::string Name(int Title) { return "VIDEO_TS · title " + std::to_string(Title); }
    std::string Folder() const { return dir.File("VIDEO_TS"); }

    // Runs steps such as "titles 3,1; file; select 2; up; down; remove; clear".
    void Run(const std::string& Script)
    {
        test::RunListSteps(List, Script, [&](const std::string& Command, const std::string& Argument) {
            if (Command == "titles") {
                std::vector<PieceSource> batch;
                std::istringstream numbers(Argument);
                for (std::string number; std::getline(numbers, number, ',');)
                    batch.push_back(titles.at(std::stoi(number)));
                Intake.AddPieceSources(batch);
                return true;
            }
            if (Command == "file") {
                Intake.AddSourceFile(dir.File("C.vob"));
                return true;
            }
            return false;
        });
    }

    // "3,C,1 @2": each row's title number, C for the file, - for a blank row; the current row.
    // A row whose pieces, tip or size do not belong to its name says so instead.
    std::string State() const
    {
        std::string rows;
        for (int r = List.FixedRows(); r < List.RowCount(); ++r) {
            if (!rows.empty())
                rows += ",";
            const std::string& name = List.Path(r);
            const std::string size = List.Cell(source_column::FileSize, r);
            if (name.empty() && List.Pieces(r).empty() && List.Tip(r).empty() && size.empty()) {
                rows += "-";
                continue;
            }
            if (name == dir.File("C.vob")) {
                if (!List.Pieces(r).empty() || !List.Tip(r).empty() || size != FormatByteSize(77))
                    return "row " + std::to_string(r) + " is no whole file";
                rows += "C";
                continue;
            }
            const int title = name.back() - '0';
            const auto found = titles.find(title);
            if (found == titles.end() || found->second.Name != name ||
                List.Pieces(r) != found->second.Pieces || List.Tip(r) != Folder() ||
                size != FormatByteSize(PiecesByteCount(found->second.Pieces)))
                return "row " + std::to_string(r) + " does not describe " + name;
            rows += std::to_string(title);
        }
        return rows + " @" + std::to_string(List.Row());
    }

    test::TempDir dir;
    const std::string A = dir.File("VTS_01_1.VOB");
    const std::string B = dir.File("VTS_01_2.VOB");
    std::map<int, PieceSource> titles;
};

TEST_F(PieceRowsTest, ListOperationsCarryThePiecesWithTheRow)
{
    struct Case {
        const char* Script;
        const char* Expected;
    };
    const Case cases[] = {
        {"titles 3,1,2", "3,1,2 @3"}, // in the order given, not sorted
        {"titles 3,1; select 1; down", "1,3 @2"},
        {"titles 3,1,2; up", "3,2,1 @2"},
        {"titles 3,1,2; select 2; remove", "3,2 @2"},
        {"titles 3,1,2; remove", "3,1 @2"},
        {"titles 3,1; file; select 2; titles 4,2", "3,1,4,2,C @4"}, // below the current row
        {"titles 3; file; select 1; down; down", "C,3 @2"},
        // The last row left blank must not keep a title's pieces for the file that fills it.
        {"titles 3; remove; file", "C @1"},
        {"titles 3,1; clear; file", "C @1"},
        {"titles 2; remove", "- @1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Script);
        List.ClearList();
        Run(c.Script);
        EXPECT_EQ(State(), c.Expected);
    }
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(PieceRowsTest, CollectedSourcesAreTheRowsWithTheirPieces)
{
    Run("titles 3; file; titles 1");
    EXPECT_EQ(
        List.CollectSources(),
        (MergeSources{{Name(3), titles[3].Pieces}, {dir.File("C.vob"), {}}, {Name(1), titles[1].Pieces}}));
    EXPECT_EQ(List.CollectSourceFiles(), (PathList{Name(3), dir.File("C.vob"), Name(1)}));
}

TEST_F(PieceRowsTest, TitleRowShowsItsNameBytesTipAndTheProbeAtItsFirstPiece)
{
    // A stream behind bytes of another title, and a file the stream follows.
    const std::string stream = dir.File("stream.mpg");
    ASSERT_TRUE(test::WriteMpegFile(stream, {720, 480, "4:3", "30000/1001"}));
    test::Bytes set = test::Pattern(6000, 4);
    const test::Bytes clip = test::ReadBytes(stream);
    set.insert(set.end(), clip.begin(), clip.end());
    const std::string vob = dir.File("VTS_02_1.VOB");
    test::WriteBytes(vob, set);
    const auto clipSize = static_cast<std::int64_t>(clip.size());
    Intake.AddPieceSources({{Name(5), Folder(), {{vob, 6000, clipSize}, {A, 0, 50}}},
                            {Name(6), Folder(), {{A, 0, 4000}, {vob, 6000, 100}}},
                            {Name(7), Folder(), {{A, 0, 4000}, {B, 0, 3000}}}});

    EXPECT_EQ(List.Path(1), Name(5));
    EXPECT_EQ(List.Cell(source_column::FileSize, 1), FormatByteSize(clipSize + 50));
    EXPECT_EQ(List.Cell(source_column::Resolution, 1), "720x480");
    EXPECT_EQ(List.Cell(source_column::AspectRatio, 1), "4:3");
    EXPECT_EQ(List.Cell(source_column::FrameRate, 1), "29.97 fps");
    EXPECT_EQ(List.Cell(source_column::BitRate, 1), "6000 kbps");
    // A first piece shorter than the window is read on into the next, as one file would be;
    // a title without a header shows "?" as a file without one does, and no box.
    EXPECT_EQ(List.Cell(source_column::Resolution, 2), "720x480");
    EXPECT_EQ(List.Cell(source_column::Resolution, 3), "?");
    EXPECT_TRUE(Boxes.Shown.empty());

    // The folder is the tip on the name only; picture cells keep their own tips.
    EXPECT_EQ(SourceCellTip(List, source_column::FileName, 1), Folder());
    EXPECT_EQ(SourceCellTip(List, source_column::FileSize, 1), "");
    Intake.AddSourceFile(stream);
    EXPECT_EQ(SourceCellTip(List, source_column::FileName, 4), "");
    List.SetCell(source_column::Resolution, 4, "720x576");
    EXPECT_EQ(SourceCellTip(List, source_column::Resolution, 4),
              "The first file, " + Name(5) + ", has 720x480");
}

TEST_F(PieceRowsTest, OneBoxNamesEachTitleThatFailedAndWhatBecameOfIt)
{
    const std::string missing = dir.File("VTS_03_1.VOB");
    Run("titles 1");
    List.SetRow(1);
    Intake.AddPieceSources({titles[2],
                            {Name(7), Folder(), {{missing, 0, 10}, {A, 0, 10}}},
                            {Name(8), Folder(), {{B, 2990, 20}}},
                            {Name(9), Folder(), {}},
                            titles[3]});

    // The titles that could not be probed keep their rows and are merged; one without bytes has none.
    EXPECT_EQ(List.CollectSourceFiles(), (PathList{Name(1), Name(2), Name(7), Name(8), Name(3)}));
    EXPECT_EQ(List.Pieces(3), (PieceList{{missing, 0, 10}, {A, 0, 10}}));
    for (int col = source_column::Resolution; col <= source_column::BitRate; ++col)
        EXPECT_EQ(List.Cell(col, 4), "?");
    EXPECT_EQ(List.Cell(source_column::FileSize, 4), FormatByteSize(20));
    EXPECT_EQ(List.Row(), 5);
    const auto boxes = Boxes.Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, BoxKind::StandardError);
    EXPECT_EQ(boxes[0].Text, "The specified file was not found.\r\n" + Name(7) + "\r\n" + missing + "\r\n" +
                                 english::FileKeptUnknown + "\r\n\r\nRead beyond end of file.\r\n" + Name(8) +
                                 "\r\n" + B + "\r\n" + english::FileKeptUnknown +
                                 "\r\n\r\nThe title holds no bytes to merge.\r\n" + Name(9) + "\r\n" +
                                 english::FileNotAdded);
}

} // namespace
} // namespace splicora
