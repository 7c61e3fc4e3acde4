// SPDX-License-Identifier: GPL-3.0-or-later
// "Add DVD": the button, the DVD window (layout at 96 and 144 DPI, rows, checks, keys, its note
// line), and what OK and Cancel add to the main window's list.
#include "box_recorder.h"
#include "dpi_scaling.h"
#include "dvd_test_support.h"
#include "dvd_window.h"
#include "quantity_texts.h"
#include "translations.h"
#include "wide_text_win32.h"
#include "window_test_support.h"

#include <commctrl.h>
#include <gtest/gtest.h>

using namespace splicora;
using namespace splicora::test;
using win32::Scale;

namespace
{

// A short first set and the movie in set 2 in two parts, with menus; no navigation files, so the
// window lists the sets and the larger is the movie.
class DvdFolderTest : public ::testing::Test
{
protected:
    // Set 1 is a menu file plus 1000 bytes, set 2 holds 4000 + 3000 = 7000 bytes, so set 2 is the
    // larger and is the one shown checked.
    DvdFolderTest()
    {
        folder.Write("disc/VIDEO_TS/VIDEO_TS.VOB", 9000);
        folder.Write("disc/VIDEO_TS/VTS_01_0.VOB", 9000);
        folder.Write("disc/VIDEO_TS/VTS_01_1.VOB", 1000);
        folder.Write("disc/VIDEO_TS/VTS_02_1.VOB", 4000, 0); // a picture header: 720x576
        folder.Write("disc/VIDEO_TS/VTS_02_2.VOB", 3000);
    }

    // The full path of a file in the fixture's VIDEO_TS folder.
    std::string Part(const std::string& Name) const { return folder.File("disc/VIDEO_TS/" + Name); }
    DvdWindowRows Rows() const
    {
        // Builds the rows the way the program does: find the title sets, read their titles, then
        // describe them for the window.
        const DvdFolder found = FindDvdTitleSets(folder.File("disc"));
        return DescribeDvdWindow(found, ReadDvdTitles(found));
    }

    // Holds the disc's files for as long as the fixture lives.
    WorkFolder folder;
};

HWND ShownDvdWindow()
{
    HWND window = FindWindowW(win32::DvdWindowClass, nullptr);
    // A window that exists but is still hidden counts as not shown, so the RunWhen conditions wait
    // until the modal loop has shown it.
    return window && IsWindowVisible(window) ? window : nullptr;
}

std::vector<bool> ChecksOf(HWND Window)
{
    HWND grid = GetDlgItem(Window, win32::DvdIds[dvd_role::TitleGrid]);
    std::vector<bool> checks;
    // One flag per grid row, in row order.
    for (int item = 0; item < ListView_GetItemCount(grid); ++item)
        checks.push_back(ListView_GetCheckState(grid, item) != FALSE);
    return checks;
}

// A key as the keyboard brings it: through the modal loop's dialog handling.
void PostKey(HWND Window, WPARAM Key)
{
    HWND grid = GetDlgItem(Window, win32::DvdIds[dvd_role::TitleGrid]);
    // The lParam gives a repeat count of 1; the key-up value also sets the previous-state and
    // transition bits, as a real release does.
    PostMessageW(grid, WM_KEYDOWN, Key, 1);
    PostMessageW(grid, WM_KEYUP, Key, 0xC0000001);
}

class BatchCounter : public SourceListObserver
{
public:
    // Counts UpdateBegun calls, so each batch of list changes adds one.
    int Batches = 0;
    void UpdateBegun() override { ++Batches; }
};

} // namespace

TEST_F(DvdFolderTest, WindowFollowsTheDesignAt96And144Dpi)
{
    ProgramWindows windows;
    const DvdWindowRows rows = Rows();
    // The window is built without being shown modally, so its layout can be checked directly.
    win32::DvdWindow window(windows.Main->Handle(), rows);
    HWND dvd = window.Handle();
    EXPECT_EQ(TextOf(dvd), Translated(TextId::DvdWindowCaption));
    EXPECT_EQ(GetWindow(dvd, GW_OWNER), windows.Main->Handle());
    for (UINT dpi : {96u, 144u}) {
        MoveToDpi(dvd, dpi);
        const WindowDesign& design = DvdTitlesDesign();
        ExpectClientSize(dvd, design.ClientWidth, design.ClientHeight, dpi);
        ExpectDesign(dvd, design, win32::DvdIds, dpi);
        for (int role : {dvd_role::ChooseLine, dvd_role::Ok, dvd_role::Cancel})
            EXPECT_EQ(TextOf(GetDlgItem(dvd, win32::DvdIds[role])), DvdTitlesText(role));
        EXPECT_EQ(TextOf(GetDlgItem(dvd, win32::DvdIds[dvd_role::NoteLine])), rows.Note);
        HWND grid = GetDlgItem(dvd, win32::DvdIds[dvd_role::TitleGrid]);
        RECT client;
        GetClientRect(grid, &client);
        int total = 0;
        for (const DvdColumnDesign& column : DvdColumns) {
            SCOPED_TRACE(column.Key);
            // Each column is its table width scaled to this DPI.
            EXPECT_EQ(ListView_GetColumnWidth(grid, column.Key), Scale(column.Width, dpi));
            total += ListView_GetColumnWidth(grid, column.Key);
            EXPECT_EQ(ColumnHeader(grid, column.Key), Translated(column.Header));
            EXPECT_EQ(ColumnFormat(grid, column.Key) & LVCFMT_JUSTIFYMASK,
                      column.Alignment == ColumnAlignment::Right ? LVCFMT_RIGHT : LVCFMT_LEFT);
        }
        // The columns fit the grid: no horizontal scrolling.
        EXPECT_LE(total, client.right);
    }
    // The tab stops in z-order are the table's tab order.
    std::vector<int> tabOrder;
    // Child windows come in z-order; each tab stop's control ID minus DvdIds.First gives its role.
    for (HWND child = GetWindow(dvd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP)
            tabOrder.push_back(GetDlgCtrlID(child) - win32::DvdIds.First);
    EXPECT_EQ(tabOrder, (std::vector<int>{dvd_role::TitleGrid, dvd_role::Ok, dvd_role::Cancel}));
}

TEST_F(DvdFolderTest, RowsChecksAndKeys)
{
    ProgramWindows windows;
    const DvdWindowRows rows = Rows();
    win32::DvdWindow window(windows.Main->Handle(), rows);
    HWND grid = GetDlgItem(window.Handle(), win32::DvdIds[dvd_role::TitleGrid]);
    // One row per title set: set 1 and set 2.
    ASSERT_EQ(ListView_GetItemCount(grid), 2);
    for (int item = 0; item < 2; ++item)
        for (int column = 0; column < dvd_column::Count; ++column) {
            wchar_t text[128] = {};
            ListView_GetItemText(grid, item, column, text, 128);
            EXPECT_EQ(win32::Narrow(text),
                      rows.Rows[static_cast<std::size_t>(item)].Texts[static_cast<std::size_t>(column)]);
        }
    // Both parts of set 2 are named in one range, joined by an en dash.
    EXPECT_EQ(rows.Rows[1].Texts[dvd_column::Files], "VTS_02_1\u20132.VOB");
    EXPECT_EQ(rows.Rows[1].Texts[dvd_column::Resolution], "720x576");
    // The size is the sum of both parts: 4000 + 3000.
    EXPECT_EQ(rows.Rows[1].Texts[dvd_column::Size], FormatByteSize(7000));
    EXPECT_EQ(window.Checked(), (std::vector<bool>{false, true}));
    // The checked row is the focused one.
    EXPECT_EQ(ListView_GetNextItem(grid, -1, LVNI_FOCUSED), 1);

    // Space toggles the focused row: the second, then the first.
    SendMessageW(grid, WM_KEYDOWN, VK_SPACE, 1);
    // The toggle happens on key-down; the WM_CHAR that follows must not toggle the row back.
    SendMessageW(grid, WM_CHAR, L' ', 1);
    EXPECT_EQ(window.Checked(), (std::vector<bool>{false, false}));
    // Moving the focus to row 0 makes the next Space act on that row.
    ListView_SetItemState(grid, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SendMessageW(grid, WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_EQ(window.Checked(), (std::vector<bool>{true, false}));

    // Enter is OK and Esc is Cancel, wherever the focus is; the window closes either way.
    RunWhen([&] { return ShownDvdWindow() != nullptr; }, [&] { PostKey(window.Handle(), VK_RETURN); });
    // Enter makes ShowModal return true and hides the window, which stays usable, so the same
    // object can be shown again below.
    EXPECT_TRUE(window.ShowModal());
    EXPECT_FALSE(IsWindowVisible(window.Handle()));
    RunWhen([&] { return ShownDvdWindow() != nullptr; }, [&] { PostKey(window.Handle(), VK_ESCAPE); });
    EXPECT_FALSE(window.ShowModal());
    // Closing the window through its close message counts as Cancel.
    RunWhen([&] { return ShownDvdWindow() != nullptr; },
            [&] { SendMessageW(window.Handle(), WM_CLOSE, 0, 0); });
    EXPECT_FALSE(window.ShowModal());
}

TEST_F(DvdFolderTest, AddDvdIsEnabledAndOkAddsTheMainSetInOrderAsOneBatch)
{
    ProgramWindows windows;
    EXPECT_TRUE(IsWindowEnabled(windows.Control(main_role::AddDvd)));
    BatchCounter batches;
    windows.Main->List().AddObserver(&batches);
    // The answer to the folder dialog that Add DVD opens first.
    windows.Dialogs.Answers.push_back({folder.File("disc")});
    std::vector<bool> shownChecks;
    bool ownerDisabled = false;
    RunWhen([] { return ShownDvdWindow() != nullptr; },
            [&] {
                shownChecks = ChecksOf(ShownDvdWindow());
                // Read while the DVD window is up: the owner must be disabled only for as long as
                // the window is modal.
                ownerDisabled = !IsWindowEnabled(windows.Main->Handle());
                PostKey(ShownDvdWindow(), VK_RETURN);
            });
    windows.Click(main_role::AddDvd);
    EXPECT_EQ(shownChecks, (std::vector<bool>{false, true}));
    EXPECT_TRUE(ownerDisabled);
    ASSERT_EQ(windows.Dialogs.ShownDialogs.size(), 1u);
    EXPECT_EQ(windows.Dialogs.ShownDialogs[0].DialogKind, FakeDialogs::Kind::Folder);
    // Only the checked set 2 is added, its parts in file order; set 1 is left out.
    EXPECT_EQ(windows.GridPaths(), (std::vector<std::string>{Part("VTS_02_1.VOB"), Part("VTS_02_2.VOB")}));
    EXPECT_EQ(windows.GridRows()[0][2], "720x576");
    // Row 1, the second row added, is the one selected.
    EXPECT_EQ(windows.SelectedItem(), 1);
    // Both parts arrive in one batch of list changes, not one batch per file.
    EXPECT_EQ(batches.Batches, 1);
    EXPECT_TRUE(windows.Boxes.Shown.empty());
    EXPECT_TRUE(IsWindowEnabled(windows.Main->Handle()));
    // batches is declared after windows and so is destroyed first; removing it first means the
    // list no longer points to it.
    windows.Main->List().RemoveObserver(&batches);
}

TEST_F(DvdFolderTest, CancelAndAFolderWithoutTitleSetsAddNothing)
{
    ProgramWindows windows;
    windows.Dialogs.Answers.push_back({folder.File("disc")});
    // Esc cancels the window, so nothing may be added.
    RunWhen([] { return ShownDvdWindow() != nullptr; }, [] { PostKey(ShownDvdWindow(), VK_ESCAPE); });
    windows.Click(main_role::AddDvd);
    EXPECT_TRUE(windows.Main->List().CollectSourceFiles().empty());

    // A folder with only a menu file has no title sets, so an information box is shown instead of
    // the DVD window.
    folder.Write("menus/VIDEO_TS.VOB", 10);
    windows.Dialogs.Answers.push_back({folder.File("menus")});
    windows.Click(main_role::AddDvd);
    ASSERT_EQ(windows.Boxes.Shown.size(), 1u);
    EXPECT_EQ(windows.Boxes.Shown[0].Kind, BoxKind::Information);
    EXPECT_EQ(windows.Boxes.Shown[0].Text, NoDvdVideoText(folder.File("menus")));
    EXPECT_TRUE(windows.Main->List().CollectSourceFiles().empty());
}

// The disc dvdauthor wrote: four titles, the main feature (title 2) checked and focused. The user
// checks title 3 as well; OK adds one row per title, and a merge of the rows is the titles' cells.
TEST(DvdDisc, TitlesChecksKeysAndOkOnADvdauthorDisc)
{
    const auto fixture = DvdFixtureFolder();
    // Skipped where the dvdauthor disc has not been built.
    if (!fixture)
        GTEST_SKIP() << NoDvdFixture;
    // The folder picked is the parent of the fixture's folder.
    const std::string root = PathText(ToPath(*fixture).parent_path());
    ProgramWindows windows;
    windows.Dialogs.Answers.push_back({root});
    std::vector<std::string> titleColumn, chapters;
    std::vector<bool> shownChecks, afterSpace;
    int focused = -1;
    RunWhen([] { return ShownDvdWindow() != nullptr; },
            [&] {
                HWND window = ShownDvdWindow();
                HWND grid = GetDlgItem(window, win32::DvdIds[dvd_role::TitleGrid]);
                for (int item = 0; item < ListView_GetItemCount(grid); ++item) {
                    wchar_t text[64] = {};
                    ListView_GetItemText(grid, item, dvd_column::Title, text, 64);
                    titleColumn.push_back(win32::Narrow(text));
                    ListView_GetItemText(grid, item, dvd_column::Chapters, text, 64);
                    chapters.push_back(win32::Narrow(text));
                }
                shownChecks = ChecksOf(window);
                focused = ListView_GetNextItem(grid, -1, LVNI_FOCUSED);
                // Row 2 is title 3; focusing it makes the Space below check it.
                ListView_SetItemState(grid, 2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                SendMessageW(grid, WM_KEYDOWN, VK_SPACE, 1);
                afterSpace = ChecksOf(window);
                PostKey(window, VK_RETURN);
            });
    windows.Click(main_role::AddDvd);
    EXPECT_EQ(titleColumn, (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(chapters[1], "4");
    EXPECT_EQ(shownChecks, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(focused, 1);
    EXPECT_EQ(afterSpace, (std::vector<bool>{false, true, true, false}));
    // Each title becomes one row, named after its folder and its title number.
    EXPECT_EQ(windows.GridPaths(),
              (std::vector<std::string>{"VIDEO_TS \u00B7 title 2", "VIDEO_TS \u00B7 title 3"}));
    EXPECT_TRUE(windows.Boxes.Shown.empty());

    // The join holds each title's sectors as the files hold them, read here without the reader.
    const DvdTitles titles = ReadDvdTitles(FindDvdTitleSets(root));
    Bytes expected;
    for (const int number : {2, 3})
        for (const FilePiece& piece : titles.Title(number)->Pieces) {
            const Bytes file = ReadBytes(piece.Path);
            // Stops the test before reading past a file's end if a piece lies outside its file.
            ASSERT_LE(piece.FirstByte + piece.ByteCount, static_cast<std::int64_t>(file.size()));
            expected.insert(expected.end(), file.begin() + piece.FirstByte,
                            file.begin() + piece.FirstByte + piece.ByteCount);
        }
    WorkFolder out;
    const std::string target = out.File("titles.mpg");
    // The merge must end with an information box; only the first 12 characters are compared.
    EXPECT_EQ(BoxesOfMerge({windows.Main->List().CollectSources(), target}).substr(0, 12), "information ");
    // The merged output must match, byte for byte, the pieces of titles 2 and 3 in order.
    EXPECT_TRUE(ReadBytes(target) == expected);
}
