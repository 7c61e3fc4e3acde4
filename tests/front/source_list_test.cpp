// SPDX-License-Identifier: GPL-3.0-or-later
// The source list: which row a file lands in, moving, removing, clearing, collecting, and the
// notifications a view follows it by.
#include "front_fakes.h"
#include "intake.h"
#include "list_steps.h"
#include "platform.h"
#include "quantity_texts.h"
#include "source_list.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <sstream>

namespace splicora
{
namespace
{

// A view that knows the list only from its notifications: after every operation it must show
// what the list holds.
class MirrorView : public SourceListObserver
{
public:
    // Starts with a copy of the list's rows. Index r - 1 holds row r, so the mirror takes row 0 as
    // the one header row.
    explicit MirrorView(const SourceList& List) : list(List)
    {
        for (int r = List.FixedRows(); r < List.RowCount(); ++r)
            rows.push_back(RowTexts(r));
        current = List.Row();
    }

    // The range given beforehand must match the one the finished insert or removal reports.
    void RowsAboutToBeInserted(int First, int Last) override { pending = {First, Last}; }
    void RowsInserted(int First, int Last) override
    {
        EXPECT_EQ(pending, std::make_pair(First, Last));
        // Opens blank slots at the inserted range, then fills them from the list's cells, which
        // already hold the new rows.
        rows.insert(rows.begin() + (First - 1), static_cast<std::size_t>(Last - First + 1), std::string());
        for (int r = First; r <= Last; ++r)
            rows[static_cast<std::size_t>(r - 1)] = RowTexts(r);
    }
    void RowsAboutToBeRemoved(int First, int Last) override { pending = {First, Last}; }
    void RowsRemoved(int First, int Last) override
    {
        EXPECT_EQ(pending, std::make_pair(First, Last));
        // The half-open erase from First - 1 to Last removes rows First through Last inclusive.
        rows.erase(rows.begin() + (First - 1), rows.begin() + Last);
    }
    void RowsChanged(int First, int Last) override
    {
        // A change that includes the header row 0 is clamped to start at row 1, since the mirror
        // keeps no header.
        for (int r = std::max(First, 1); r <= Last; ++r)
            rows[static_cast<std::size_t>(r - 1)] = RowTexts(r);
    }
    void CurrentRowChanged(int Row) override { current = Row; }

    // True only when the current row, the number of data rows and every row's cells all match the
    // list.
    bool FollowsTheList() const
    {
        if (current != list.Row() || static_cast<int>(rows.size()) != list.RowCount() - 1)
            return false;
        for (int r = 1; r < list.RowCount(); ++r)
            if (rows[static_cast<std::size_t>(r - 1)] != RowTexts(r))
                return false;
        return true;
    }

private:
    // Each cell is followed by a "|", so a cell moved to another column also shows as a
    // difference.
    std::string RowTexts(int Row) const
    {
        std::string texts;
        for (int col = 0; col < list.ColCount(); ++col)
            texts += list.Cell(col, Row) + "|";
        return texts;
    }

    const SourceList& list;
    std::vector<std::string> rows;
    int current = 0;
    std::pair<int, int> pending;
};

// The list, the intake and the boxes come from FakeFront; the base is built before the members, so
// the mirror's copy starts from the new list.
class SourceListTest : public ::testing::Test, protected test::FakeFront
{
protected:
    SourceListTest()
    {
        // Files of different sizes, so a row whose size does not follow its name shows.
        const std::string names = "ABCDE";
        // File A gets 1 byte, B 2 and so on up to E's 5, so the size column tells which file a row
        // holds.
        for (std::size_t i = 0; i < names.size(); ++i)
            test::WriteBytes(Path(names.substr(i, 1)), test::Pattern(i + 1, 1));
        // Registered before any step, so the mirror hears every notification of every case.
        List.AddObserver(&mirror);
    }

    std::string Path(const std::string& Name) const { return dir.File(Name + ".vob"); }

    // Runs steps such as "add C,A; select 2; up; down; remove; clear".
    void Run(const std::string& Script)
    {
        // Only "add" is handled here: the comma-separated names become one batch passed to
        // AddSourceFiles in a single call; any other command returns false.
        test::RunListSteps(List, Script, [&](const std::string& Command, const std::string& Argument) {
            if (Command != "add")
                return false;
            std::vector<std::string> batch;
            std::istringstream names(Argument);
            for (std::string name; std::getline(names, name, ',');)
                batch.push_back(Path(name));
            Intake.AddSourceFiles(batch);
            return true;
        });
    }

    // "A,B,C @2": the names of the data rows ("-" for a blank row) and the current row.
    std::string State() const
    {
        std::string rows;
        for (int r = List.FixedRows(); r < List.RowCount(); ++r) {
            // A file row's name cell holds the full path of the file, as State reads it below.
            const std::string& path = List.Cell(source_column::FileName, r);
            if (!rows.empty())
                rows += ",";
            if (path.empty()) {
                for (int col = 0; col < List.ColCount(); ++col)
                    if (!List.Cell(col, r).empty())
                        return "row " + std::to_string(r) + " is neither blank nor a file";
                rows += "-";
                continue;
            }
            // A file row must show its own file's size and "?" for resolution and bit rate.
            if (List.Cell(source_column::FileSize, r) != FormatByteSize(GetFileSize64(path)) ||
                List.Cell(source_column::Resolution, r) != "?" || List.Cell(source_column::BitRate, r) != "?")
                return "row " + std::to_string(r) + " does not describe " + path;
            // For ".../A.vob" the character five from the end is the letter A.
            rows += path.substr(path.size() - 5, 1);
        }
        return rows + " @" + std::to_string(List.Row());
    }

    test::TempDir dir;
    MirrorView mirror{List};
};

struct Case {
    const char* Name;
    const char* Script;
    const char* Expected;
};

// ClearList leaves one blank current row 1. Selecting row 1 makes a batch append, while with a
// later row selected the batch goes sorted below it and the last new row becomes current: after
// select 2, "add E,D" gives A,B,D,E,C with row 4 current. Duplicates are kept.
const Case Cases[] = {
    {"new list", "", "- @1"},
    {"empty: up", "up", "- @1"},
    {"empty: down", "down", "- @1"},
    {"empty: remove", "remove", "- @1"},
    {"empty: clear", "clear", "- @1"},
    {"one: up", "add A; up", "A @1"},
    {"one: down", "add A; down", "A @1"},
    {"one: remove", "add A; remove", "- @1"},
    {"batch lands sorted", "add C,A,B", "A,B,C @3"},
    {"first selected appends", "add A,B,C; select 1; add D", "A,B,C,D @4"},
    {"batch below selection", "add A,B,C; select 2; add E,D", "A,B,D,E,C @4"},
    {"last: down", "add A,B,C; down", "A,B,C @3"},
    {"last: up", "add A,B,C; up", "A,C,B @2"},
    {"first: up", "add A,B,C; select 1; up", "A,B,C @1"},
    {"first: down", "add A,B,C; select 1; down", "B,A,C @2"},
    {"middle: remove", "add A,B,C; select 2; remove", "A,C @2"},
    {"last: remove", "add A,B,C; remove", "A,B @2"},
    {"first: remove", "add A,B,C; select 1; remove", "B,C @1"},
    {"clear", "add A,B,C; clear", "- @1"},
    {"clear, then add", "add A,B,C; select 2; clear; add D", "D @1"},
    {"header row not selectable", "add A,B; select 0", "A,B @2"},
    {"row past the end not selectable", "add A,B; select 1; select 3", "A,B @1"},
    {"same file twice", "add A; add A", "A,A @2"},
    {"same file in one batch", "add B,A,B", "A,B,B @3"},
};

TEST_F(SourceListTest, Operations)
{
    // Each case starts from a cleared list, while the mirror runs on across cases, so it must also
    // follow each clear.
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.Name);
        List.ClearList();
        Run(c.Script);
        EXPECT_EQ(State(), c.Expected);
        // A file counts as selected exactly when the expected state does not begin with a blank
        // row.
        EXPECT_EQ(List.HasSelectedFile(), c.Expected[0] != '-');
        EXPECT_TRUE(mirror.FollowsTheList());
    }
    // No operation in any case, duplicates included, shows a box.
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(SourceListTest, NewListReusesItsBlankRow)
{
    // Six columns; row 0 holds the headings.
    EXPECT_EQ(List.ColCount(), 6);
    EXPECT_EQ(List.RowCount(), 2);
    EXPECT_EQ(List.Cell(0, 0), "File name");
    EXPECT_EQ(List.Cell(5, 0), "Bit rate");
    // The new list's blank row is handed out again without adding a row, and the first file fills
    // it.
    EXPECT_EQ(List.ReserveRow(), 1);
    EXPECT_EQ(List.RowCount(), 2);
    Intake.AddSourceFile(Path("A"));
    EXPECT_EQ(List.RowCount(), 2);
    Intake.AddSourceFile(Path("B"));
    EXPECT_EQ(List.RowCount(), 3);
    EXPECT_EQ(List.Path(2), Path("B"));
    // Outside the grid there is nothing.
    EXPECT_EQ(List.Cell(6, 1), "");
    // Cells past the last column or the last row read as empty strings.
    EXPECT_EQ(List.Cell(0, 3), "");
}

TEST_F(SourceListTest, CollectCopiesPathsInRowOrder)
{
    EXPECT_TRUE(List.CollectSourceFiles().empty());
    // Trace: "add C,A" gives A,C; with row 1 selected B is appended, giving A,C,B; "up" swaps B
    // over C, giving A,B,C with row 2 current.
    Run("add C,A; select 1; add B; up");
    ASSERT_EQ(State(), "A,B,C @2");
    const PathList collected = List.CollectSourceFiles();
    EXPECT_EQ(collected, (PathList{Path("A"), Path("B"), Path("C")}));
    Run("remove; remove; remove");
    EXPECT_TRUE(List.CollectSourceFiles().empty());
    // The earlier result still holds three paths after every row is removed, so collecting returns
    // its own list.
    EXPECT_EQ(collected.size(), 3u);
}

TEST_F(SourceListTest, AViewLeftBehindHearsNothing)
{
    MirrorView late(List);
    List.AddObserver(&late);
    // Added twice yet it follows the list, so it is not notified twice; doubled inserts would
    // break its row count.
    List.AddObserver(&late);
    Run("add A,B");
    EXPECT_TRUE(late.FollowsTheList());
    // One removal is enough to stop all notifications to this view, while the fixture's mirror
    // keeps following.
    List.RemoveObserver(&late);
    Run("add C");
    EXPECT_FALSE(late.FollowsTheList());
    EXPECT_TRUE(mirror.FollowsTheList());
}

} // namespace
} // namespace splicora
