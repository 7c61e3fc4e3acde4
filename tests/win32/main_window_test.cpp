// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: layout against the table at 96 and 144 DPI, fonts, tab order, the grid, the
// list buttons, drops, and merges started from "Merge files".
#include "command_line.h"
#include "dpi_scaling.h"
#include "messages.h"
#include "quantity_texts.h"
#include "source_list.h"
#include "splicora_version.h"
#include "test_support.h"
#include "wide_text_win32.h"
#include "window_test_support.h"

#include <commctrl.h>
#include <filesystem>
#include <gtest/gtest.h>

using namespace splicora;
using namespace splicora::test;
using win32::Scale;

// Moves the window to each DPI in turn, then compares its client size and every control in
// win32::MainIds against the design table at that DPI.
TEST(MainWindowLayout, ControlsFollowTheDesignAt96And144Dpi)
{
    ProgramWindows windows;
    HWND main = windows.Main->Handle();
    for (UINT dpi : {96u, 144u}) {
        MoveToDpi(main, dpi);
        ExpectClientSize(main, MainWindowDesign().ClientWidth, MainWindowDesign().ClientHeight, dpi);
        ExpectDesign(main, MainWindowDesign(), win32::MainIds, dpi);

        // The first column takes what the others leave of the grid's client width.
        HWND grid = windows.Control(main_role::SourceGrid);
        // Every column after the first must keep its scaled design width, and all widths together
        // must equal the grid's client width exactly, so the first column absorbs whatever is left
        // and neither slack nor overflow remains.
        RECT client;
        GetClientRect(grid, &client);
        int total = 0;
        for (int column = 0; column < source_column::Count; ++column) {
            const int width = ListView_GetColumnWidth(grid, column);
            if (column > 0) {
                EXPECT_EQ(width, Scale(SourceColumns[column].Width, dpi));
            }
            total += width;
        }
        EXPECT_EQ(total, client.right);
    }
}

TEST(MainWindowLayout, FixedFrameCaptionHeadersTabOrderAndDisabledButtons)
{
    ProgramWindows windows;
    HWND main = windows.Main->Handle();
    // A fixed frame: the window can be minimized but neither maximized nor resized.
    const auto style = GetWindowLongPtrW(main, GWL_STYLE);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    const std::string version = SPLICORA_VERSION_TEXT;
    // The caption keeps the version text only up to its second dot, so "x.y.z" yields "Splicora
    // x.y". With fewer dots, find returns npos and substr keeps the whole text.
    EXPECT_EQ(TextOf(main), "Splicora " + version.substr(0, version.find('.', version.find('.') + 1)));

    HWND grid = windows.Control(main_role::SourceGrid);
    const char* headers[] = {"File name",    "File size",  "Resolution",
                             "Aspect ratio", "Frame rate", "Bit rate"};
    // Each header must read as listed and be left-aligned; the mask keeps only the justification
    // bits of the column format.
    for (int column = 0; column < source_column::Count; ++column) {
        EXPECT_EQ(ColumnHeader(grid, column), headers[column]);
        EXPECT_EQ(ColumnFormat(grid, column) & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
    }
    const auto gridStyle = ListView_GetExtendedListViewStyle(grid);
    EXPECT_TRUE(gridStyle & LVS_EX_FULLROWSELECT);
    EXPECT_TRUE(gridStyle & LVS_EX_GRIDLINES);
    EXPECT_TRUE(GetWindowLongPtrW(grid, GWL_STYLE) & LVS_SINGLESEL);

    // The tab stops in z-order are the table's tab order; the disabled buttons keep their places.
    std::vector<int> tabOrder;
    // Walks the children from GW_CHILD through GW_HWNDNEXT, which is z-order and so the order Tab
    // follows, and maps each tab stop's control ID back to its design role. Disabled buttons keep
    // WS_TABSTOP, so they appear here too and their positions are checked.
    for (HWND child = GetWindow(main, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP)
            tabOrder.push_back(win32::MainIds.RoleOf(MainWindowDesign(), GetDlgCtrlID(child)));
    std::vector<int> expected;
    for (const ControlDesign* control : MainWindowDesign().TabOrder())
        expected.push_back(control->Role);
    EXPECT_EQ(tabOrder, expected);
}

TEST(MainWindowGrid, AddedFilesShowTheirSizeAndPictureProperties)
{
    ProgramWindows windows;
    WorkFolder folder;
    const std::string withHeader = folder.Write("b.vob", 5000, 0);
    const std::string withoutHeader = folder.Write("A.mpg", 3000, 7);
    // The dialog answers b.vob before A.mpg, yet the grid lists A.mpg first. The file written
    // without a header shows "?" in all four picture columns while its size is still read, and the
    // selection ends on the last row of the batch in grid order.
    windows.Dialogs.Answers.push_back({withHeader, withoutHeader});
    windows.Click(main_role::AddFiles);

    const std::vector<std::vector<std::string>> expected{
        {withoutHeader, FormatByteSize(3000), "?", "?", "?", "?"},
        {withHeader, FormatByteSize(5000), "720x576", "16:9", "25 fps", FormatBitRate(20000)},
    };
    EXPECT_EQ(windows.GridRows(), expected);
    EXPECT_EQ(windows.SelectedItem(), 1);
}

// Counts the grid's row-count and scroll requests.
class GridRequests
{
public:
    // Subclasses the grid with ID 7 and this object as reference data, so the object must stay at
    // one address while installed. Copying is deleted because a copy's destructor would remove the
    // same subclass.
    explicit GridRequests(HWND Grid) : grid(Grid)
    {
        SetWindowSubclass(grid, &Count, 7, reinterpret_cast<DWORD_PTR>(this));
    }
    ~GridRequests() { RemoveWindowSubclass(grid, &Count, 7); }
    GridRequests(const GridRequests&) = delete;
    GridRequests& operator=(const GridRequests&) = delete;

    int ItemCounts = 0;
    int Scrolls = 0;

private:
    static LRESULT CALLBACK Count(HWND Grid, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR,
                                  DWORD_PTR Self)
    {
        // Counts before forwarding: each comparison adds 1 only for its matching message, and
        // DefSubclassProc then lets the grid handle the message as usual.
        auto* self = reinterpret_cast<GridRequests*>(Self);
        self->ItemCounts += Message == LVM_SETITEMCOUNT;
        self->Scrolls += Message == LVM_ENSUREVISIBLE;
        return DefSubclassProc(Grid, Message, WParam, LParam);
    }
    HWND grid;
};

namespace
{

// Writes Count small files, clip100.vob, clip101.vob and so on, and returns their paths.
std::vector<std::string> WriteClips(const WorkFolder& Folder, int Count)
{
    // Numbering from 100 keeps every name at three digits for up to 900 files, so a name sort
    // keeps the order written: clip109 sorts before clip110, where clip9 would have followed
    // clip10.
    std::vector<std::string> files;
    for (int i = 0; i < Count; ++i)
        files.push_back(Folder.Write("clip" + std::to_string(100 + i) + ".vob", 10));
    return files;
}

} // namespace

// The second batch selects row 1, so its 60 files land at rows 2 through 61 and the list grows to
// 120. A batch must cost one LVM_SETITEMCOUNT and one LVM_ENSUREVISIBLE, not one per file, and
// must leave its last file selected and within the visible page.
TEST(MainWindowGrid, ABatchSetsTheRowCountOnceAndScrollsToItsLastFileAtTheEnd)
{
    // More files than the grid shows at once, added to an empty list, then below its second row.
    ProgramWindows windows;
    WorkFolder folder;
    const std::vector<std::string> files = WriteClips(folder, 60);
    HWND grid = windows.Control(main_role::SourceGrid);
    const int page = ListView_GetCountPerPage(grid);
    // With fewer visible rows than files, the last file is in view only if the grid really
    // scrolled.
    ASSERT_LT(page, 60);

    const struct {
        const char* Name;
        int SelectFirst;
        int LastAdded;
        int Rows;
    } batches[] = {{"into the empty list", 0, 59, 60}, {"below row 2", 1, 61, 120}};
    for (const auto& batch : batches) {
        SCOPED_TRACE(batch.Name);
        ListView_SetItemState(grid, batch.SelectFirst, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        // Installed after the selection is set, so only the adding is counted, and built anew for
        // each batch so the counts start at zero.
        GridRequests requests(grid);
        windows.Dialogs.Answers.push_back(files);
        windows.Click(main_role::AddFiles);

        EXPECT_EQ(requests.ItemCounts, 1);
        EXPECT_EQ(requests.Scrolls, 1);
        EXPECT_EQ(ListView_GetItemCount(grid), batch.Rows);
        EXPECT_EQ(windows.SelectedItem(), batch.LastAdded);
        const int top = ListView_GetTopIndex(grid);
        EXPECT_LE(top, batch.LastAdded);
        // Together these two bounds put the last added row inside the page that starts at the top
        // index.
        EXPECT_GT(top + page, batch.LastAdded);
        EXPECT_EQ(windows.GridPaths()[static_cast<std::size_t>(batch.LastAdded)], files.back());
    }
    EXPECT_TRUE(windows.Boxes.Shown.empty());
}

// One row of the list-button table below. SelectItem is a zero-based grid row and Button is a
// main_role value. A negative ExpectedSelected skips the exact selection check.
struct ListOperationCase {
    const char* Name;
    int SelectItem;
    int Button;
    std::vector<std::string> Expected; // names after the click; "" is the blank row
    int ExpectedSelected;
};

TEST(MainWindowGrid, ListButtonsChangeTheRowsTheGridShows)
{
    // Buttons at the list's edges change nothing, so moving the first row up or the last row down
    // keeps both the order and the selection. Clear leaves one blank row. Add DVD with no folder
    // answer queued leaves the list as it was.
    const ListOperationCase cases[] = {
        {"move up the second", 1, main_role::MoveUp, {"b.vob", "a.vob", "c.vob"}, 0},
        {"move up the first", 0, main_role::MoveUp, {"a.vob", "b.vob", "c.vob"}, 0},
        {"move down the first", 0, main_role::MoveDown, {"b.vob", "a.vob", "c.vob"}, 1},
        {"move down the last", 2, main_role::MoveDown, {"a.vob", "b.vob", "c.vob"}, 2},
        {"remove the middle", 1, main_role::RemoveFile, {"a.vob", "c.vob"}, -2},
        {"clear", 1, main_role::ClearList, {""}, 0},
        {"add DVD with the folder browser cancelled", 1, main_role::AddDvd, {"a.vob", "b.vob", "c.vob"}, 1},
    };
    WorkFolder folder;
    const std::vector<std::string> files{folder.Write("a.vob", 10), folder.Write("b.vob", 20),
                                         folder.Write("c.vob", 30)};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        // A fresh window per case, so each one starts from the same three rows: a.vob, b.vob and
        // c.vob.
        ProgramWindows windows;
        windows.Dialogs.Answers.push_back(files);
        windows.Click(main_role::AddFiles);
        // The user's click on a row selects it in the list too.
        HWND grid = windows.Control(main_role::SourceGrid);
        ListView_SetItemState(grid, testCase.SelectItem, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        // The list's row is one-based where the grid's item is zero-based: selecting item 1 makes
        // Row() return 2.
        EXPECT_EQ(windows.Main->List().Row(), testCase.SelectItem + 1);

        windows.Click(testCase.Button);
        std::vector<std::string> names;
        for (const auto& path : windows.GridPaths())
            names.push_back(path.empty() ? "" : ToPath(path).filename().string());
        EXPECT_EQ(names, testCase.Expected);
        // After any button the grid's selection still mirrors the list's row. This includes the
        // removal case, whose exact row is not checked.
        EXPECT_EQ(windows.SelectedItem(), windows.Main->List().Row() - 1);
        if (testCase.ExpectedSelected >= 0) {
            EXPECT_EQ(windows.SelectedItem(), testCase.ExpectedSelected);
        }
        EXPECT_TRUE(windows.Boxes.Shown.empty());
    }
}

TEST(MainWindowGrid, FilesAndAFolderDroppedTogetherAreOneSortedBatch)
{
    ProgramWindows windows;
    WorkFolder folder;
    const std::string single = folder.Write("z.vob", 10);
    const std::string inFolder = folder.Write("drop/b.VOB", 20);
    const std::string below = folder.Write("drop/sub/d.mpg", 30);
    folder.Write("drop/e.txt", 40);
    // Lands below the current row, as "Add file(s)" inserts.
    windows.Dialogs.Answers.push_back({folder.Write("first.vob", 5)});
    windows.Click(main_role::AddFiles);

    SendMessageW(windows.Control(main_role::SourceGrid), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(MakeDrop({single, folder.File("drop")})), 0);
    // Lets anything the drop queued run before the rows are read.
    PumpWaiting();
    EXPECT_EQ(windows.GridPaths(),
              (std::vector<std::string>{folder.File("first.vob"), inFolder, below, single}));
    EXPECT_EQ(windows.SelectedItem(), 3);
    EXPECT_TRUE(windows.Boxes.Shown.empty());
}

// Sends a key to the grid as the user presses it, Ctrl held or not.
void PressInGrid(ProgramWindows& Windows, WPARAM Key, bool Ctrl)
{
    // Sets the high bit of VK_CONTROL in the thread's keyboard state, which key-state queries
    // read, then clears it again so later messages do not see Ctrl held. The lParam of 1 is a
    // single press with a repeat count of one.
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = Ctrl ? 0x80 : 0;
    SetKeyboardState(keys);
    SendMessageW(Windows.Control(main_role::SourceGrid), WM_KEYDOWN, Key, 1);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
}

TEST(MainWindowGrid, DeleteCtrlUpAndCtrlDownWorkTheListAsTheButtonsDo)
{
    ProgramWindows windows;
    WorkFolder folder;
    const std::vector<std::string> files{folder.Write("a.vob", 10), folder.Write("b.vob", 20),
                                         folder.Write("c.vob", 30)};
    windows.Dialogs.Answers.push_back(files);
    windows.Click(main_role::AddFiles);
    // Row 1 is one-based, so the current row is a.vob, the first.
    windows.Main->List().SetRow(1);

    // Ctrl+Down moves a.vob to second place and takes the selection with it. Ctrl+Up restores the
    // order, and Delete then removes a.vob and leaves the selection on row 0.
    PressInGrid(windows, VK_DOWN, true);
    EXPECT_EQ(windows.GridPaths(), (std::vector<std::string>{files[1], files[0], files[2]}));
    EXPECT_EQ(windows.SelectedItem(), 1);
    PressInGrid(windows, VK_UP, true);
    EXPECT_EQ(windows.GridPaths(), files);
    EXPECT_EQ(windows.SelectedItem(), 0);
    PressInGrid(windows, VK_DELETE, false);
    EXPECT_EQ(windows.GridPaths(), (std::vector<std::string>{files[1], files[2]}));
    EXPECT_EQ(windows.SelectedItem(), 0);
    // Without Ctrl the arrow is the grid's own: it moves the selection only.
    PressInGrid(windows, VK_DOWN, false);
    EXPECT_EQ(windows.GridPaths(), (std::vector<std::string>{files[1], files[2]}));
    EXPECT_EQ(windows.Main->List().Row(), 2);
}

TEST(MainWindowGrid, CurrentRowInSightAndColumnsWithinTheWidthPastTheVerticalScrollBar)
{
    ProgramWindows windows;
    WorkFolder folder;
    // Forty clips are more than the grid shows, so a vertical scroll bar appears. The columns must
    // then fit the client width left beside it, with no horizontal bar.
    const std::vector<std::string> files = WriteClips(folder, 40);
    windows.Dialogs.Answers.push_back(files);
    windows.Click(main_role::AddFiles);
    // Runs the layout the adding left queued before the styles are read.
    PumpWaiting();

    HWND grid = windows.Control(main_role::SourceGrid);
    // True when the column widths sum to the client width, which excludes the vertical scroll bar
    // while it is shown.
    const auto columnsFit = [grid] {
        RECT client;
        GetClientRect(grid, &client);
        int total = 0;
        for (int column = 0; column < SourceList::ColCount(); ++column)
            total += ListView_GetColumnWidth(grid, column);
        return total == client.right;
    };
    const LONG style = GetWindowLongW(grid, GWL_STYLE);
    EXPECT_TRUE(style & WS_VSCROLL);
    EXPECT_FALSE(style & WS_HSCROLL);
    EXPECT_TRUE(columnsFit());
    // The current, last row lies wholly inside the grid's client area.
    EXPECT_EQ(windows.SelectedItem(), 39);
    RECT client, item;
    GetClientRect(grid, &client);
    ASSERT_TRUE(ListView_GetItemRect(grid, 39, &item, LVIR_BOUNDS));
    EXPECT_GE(item.top, 0);
    EXPECT_LE(item.bottom, client.bottom);

    // Clearing removes the scroll bar, and the columns must grow back to fill the wider client
    // area.
    windows.Click(main_role::ClearList);
    PumpWaiting();
    EXPECT_FALSE(GetWindowLongW(grid, GWL_STYLE) & WS_VSCROLL);
    EXPECT_TRUE(columnsFit());
}

TEST(CommandLine, EveryArgumentAfterTheProgramIsAPathMadeFull)
{
    wchar_t current[MAX_PATH];
    ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, current), 0u);
    std::string here = win32::Narrow(current);
    if (here.back() != '\\')
        here += '\\';
    EXPECT_EQ(
        win32::CommandLinePaths(L"\"C:\\Program Files\\splicora.exe\" \"C:\\v\\a b.vob\" sub\\x.VOB -x \"\""),
        (std::vector<std::string>{"C:\\v\\a b.vob", here + "sub\\x.VOB", here + "-x"}));
    EXPECT_TRUE(win32::CommandLinePaths(L"splicora.exe").empty());
}

TEST(MainWindowGrid, BrowseCancelledKeepsTheTargetAndChosenReplacesIt)
{
    ProgramWindows windows;
    windows.SetTarget("D:\\old.mpg");
    // An empty answer stands for a cancelled dialog, which leaves the target text untouched.
    windows.Dialogs.Answers.push_back({});
    windows.Click(main_role::BrowseTarget);
    EXPECT_EQ(TextOf(windows.Control(main_role::TargetPath)), "D:\\old.mpg");
    windows.Dialogs.Answers.push_back({"E:\\new.mpg"});
    windows.Click(main_role::BrowseTarget);
    EXPECT_EQ(TextOf(windows.Control(main_role::TargetPath)), "E:\\new.mpg");
    ASSERT_EQ(windows.Dialogs.ShownDialogs.size(), 2u);
    // The first dialog opened with its first filter chosen.
    EXPECT_EQ(windows.Dialogs.ShownDialogs[0].Settings.FilterIndex, 1);
}

TEST(MainWindowMerge, MergeFilesChecksTheTargetFirstThenTheList)
{
    ProgramWindows windows;
    // Blanks alone count as no target. The target is checked before the list, so the empty list is
    // reported only on the second click, and neither click opens the merge window.
    windows.SetTarget("   ");
    windows.Click(main_role::MergeFiles);
    windows.SetTarget("C:\\out.mpg");
    windows.Click(main_role::MergeFiles);
    const auto shown = windows.Boxes.Take();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Text, english::TargetNotSpecified);
    EXPECT_EQ(shown[1].Text, english::NoFileInList);
    EXPECT_FALSE(IsWindowVisible(windows.Merge->Handle()));
}

TEST(MainWindowMerge, TargetIsTheSourcesJoinedByteForByte)
{
    ProgramWindows windows;
    WorkFolder folder;
    // The one join through the windows on the real blocks: across the 10 MiB block boundary, and a
    // one-byte file.
    const std::vector<std::string> files{folder.Write("1.vob", 11 * 1024 * 1024 + 5, 1),
                                         folder.Write("2.vob", 1, 2), folder.Write("3.vob", 300000, 3)};
    windows.Dialogs.Answers.push_back(files);
    windows.Click(main_role::AddFiles);
    const std::string target = folder.File("joined.mpg");
    windows.SetTarget(target);
    windows.Click(main_role::MergeFiles);

    // The expected target is every source's bytes appended in list order.
    std::vector<std::uint8_t> expected;
    for (const auto& file : files) {
        const auto bytes = FileBytes(file);
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    }
    EXPECT_TRUE(FileBytes(target) == expected);
    // A finished job shows one Information box, hides the merge window and enables the main window
    // again. It leaves the total bar at 100, with the target's path still displayed.
    const auto shown = windows.Boxes.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Kind, BoxKind::Information);
    EXPECT_FALSE(IsWindowVisible(windows.Merge->Handle()));
    EXPECT_TRUE(IsWindowEnabled(windows.Main->Handle()));
    EXPECT_EQ(SendDlgItemMessageW(windows.Merge->Handle(), win32::MergeIds[progress_role::TotalBar],
                                  PBM_GETPOS, 0, 0),
              100);
    EXPECT_EQ(TextOf(GetDlgItem(windows.Merge->Handle(), win32::MergeIds[progress_role::TargetShown])),
              target);
}

TEST(MainWindowMerge, TargetThatIsASourceIsRefusedAndTheSourceKept)
{
    ProgramWindows windows;
    WorkFolder folder;
    const std::string source = folder.Write("a.vob", 1000, 4);
    windows.Dialogs.Answers.push_back({source});
    windows.Click(main_role::AddFiles);
    windows.SetTarget(source);
    windows.Click(main_role::MergeFiles);
    const auto shown = windows.Boxes.Take();
    ASSERT_EQ(shown.size(), 1u);
    // No question first: no answer would make that job possible.
    EXPECT_EQ(shown[0].Kind, BoxKind::Error);
    // The error message names the source on its own line after the text.
    EXPECT_EQ(shown[0].Text, std::string(english::TargetIsSource) + "\r\n" + source);
    // The source still holds its original bytes.
    EXPECT_TRUE(FileBytes(source) == Pattern(1000, 4));
}

TEST(MainWindowMerge, ExistingTargetIsReplacedOnlyOnYesAndAFolderIsRefused)
{
    ProgramWindows windows;
    WorkFolder folder;
    const std::string source = folder.Write("a.vob", 1000, 4);
    const std::string existing = folder.Write("important.txt", 50, 5);
    windows.Dialogs.Answers.push_back({source});
    windows.Click(main_role::AddFiles);

    // Answering No to the question, whose default is No, leaves the existing file untouched and
    // never shows the merge window.
    windows.SetTarget(existing);
    windows.Boxes.Answers.push_back(BoxAnswer::No);
    windows.Click(main_role::MergeFiles);
    auto shown = windows.Boxes.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Kind, BoxKind::Question);
    EXPECT_EQ(shown[0].DefaultButton, BoxAnswer::No);
    EXPECT_EQ(shown[0].Text,
              std::string(english::TargetExists) + "\r\n" + existing + "\r\n\r\n" + english::ReplaceTarget);
    EXPECT_FALSE(IsWindowVisible(windows.Merge->Handle()));
    EXPECT_TRUE(FileBytes(existing) == Pattern(50, 5));

    // On Yes the job runs: the question and the completion box are both taken, and the old file
    // now holds exactly the source's bytes.
    windows.Boxes.Answers.push_back(BoxAnswer::Yes);
    windows.Click(main_role::MergeFiles);
    shown = windows.Boxes.Take();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].Kind, BoxKind::Information);
    EXPECT_TRUE(FileBytes(existing) == Pattern(1000, 4));

    // A folder as target is refused outright with an error box and no question.
    const std::string folderTarget = PathText(folder.Path());
    windows.SetTarget(folderTarget);
    windows.Click(main_role::MergeFiles);
    shown = windows.Boxes.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Kind, BoxKind::Error);
    EXPECT_EQ(shown[0].Text, std::string(english::TargetIsFolder) + "\r\n" + folderTarget);
}

TEST(MainWindowMerge, NoToTheFreeSpaceQuestionCreatesNothing)
{
    ProgramWindows windows;
    WorkFolder folder;
    ULARGE_INTEGER free{};
    // Reads the free space of the volume holding the work folder, so that a source 64 MiB larger
    // than it can be made.
    ASSERT_TRUE(GetDiskFreeSpaceExW(win32::Widen(PathText(folder.Path())).c_str(), &free, nullptr, nullptr));
    // A sparse source larger than the free space.
    const std::string big = folder.File("big.vob");
    {
        HANDLE file =
            CreateFileW(win32::Widen(big).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        LARGE_INTEGER size;
        size.QuadPart = static_cast<LONGLONG>(free.QuadPart + 64 * 1024 * 1024);
        // Grows the empty file by moving the file pointer and setting the end there. Where the
        // volume refuses that size, the test is skipped rather than failed.
        const bool grown = SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && SetEndOfFile(file);
        CloseHandle(file);
        if (!grown)
            GTEST_SKIP() << "no sparse file can exceed the free space here";
    }
    windows.Dialogs.Answers.push_back({big});
    windows.Click(main_role::AddFiles);
    const std::string target = folder.File("out.mpg");
    windows.SetTarget(target);
    // The free-space question defaults to No, and No must stop the job before the target file is
    // even created.
    windows.Boxes.Answers.push_back(BoxAnswer::No);
    windows.Click(main_role::MergeFiles);
    const auto shown = windows.Boxes.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Kind, BoxKind::Question);
    EXPECT_EQ(shown[0].DefaultButton, BoxAnswer::No);
    EXPECT_FALSE(std::filesystem::exists(ToPath(target)));
}

TEST(MainWindowMerge, DoubleClickOnMergeFilesRunsOneJob)
{
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "existing target" : "new target");
        ProgramWindows windows;
        WorkFolder folder;
        const std::string source = folder.Write("a.vob", 300000, 6);
        windows.Dialogs.Answers.push_back({source});
        windows.Click(main_role::AddFiles);
        const std::string target = existing ? folder.Write("old.mpg", 50, 7) : folder.File("new.mpg");
        windows.SetTarget(target);
        // Two Yes answers are queued so that a second job, if one started, would not run out of
        // answers and would show up as extra boxes.
        windows.Boxes.Answers = {BoxAnswer::Yes, BoxAnswer::Yes};
        // A box's own loop handles what waits in the queue, as the system's box does.
        windows.Boxes.WhenShown = [&](const MessageBoxData&) {
            PumpWaiting(windows.Main.get());
        };

        // Two clicks back to back, as a quick double click on a slow first click queues them.
        HWND merge = windows.Control(main_role::MergeFiles);
        // Posting both clicks before pumping queues them together, so the second arrives while the
        // first job runs or waits on its box.
        PostMessageW(merge, BM_CLICK, 0, 0);
        PostMessageW(merge, BM_CLICK, 0, 0);
        PumpWaiting(windows.Main.get());

        std::vector<BoxKind> kinds;
        for (const MessageBoxData& box : windows.Boxes.Take())
            kinds.push_back(box.Kind);
        // Only one job's boxes may appear: the question only with an existing target, then a
        // single completion box. The target must also hold the source's bytes exactly once.
        const std::vector<BoxKind> expected =
            existing ? std::vector<BoxKind>{BoxKind::Question, BoxKind::Information}
                     : std::vector<BoxKind>{BoxKind::Information};
        EXPECT_EQ(kinds, expected);
        EXPECT_FALSE(IsWindowVisible(windows.Merge->Handle()));
        EXPECT_TRUE(IsWindowEnabled(windows.Main->Handle()));
        EXPECT_TRUE(FileBytes(target) == Pattern(300000, 6));
    }
}

namespace
{

// The grid whose tip is sought, and the tool tip found, which stays null if none matches.
struct TipSearch {
    HWND Grid;
    HWND Found = nullptr;
};

BOOL CALLBACK FindGridTip(HWND Window, LPARAM Data)
{
    // Callback for EnumThreadWindows: a window is the grid's tip if it is a tooltip and
    // TTM_GETTOOLINFOW finds a tool whose window and ID are both the grid. Returning FALSE once
    // the tip is found ends the enumeration.
    auto& search = *reinterpret_cast<TipSearch*>(Data);
    wchar_t name[64] = {};
    GetClassNameW(Window, name, 64);
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = search.Grid;
    tool.uId = reinterpret_cast<UINT_PTR>(search.Grid);
    if (std::wstring(name) == TOOLTIPS_CLASSW &&
        SendMessageW(Window, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)))
        search.Found = Window;
    return search.Found == nullptr;
}

// The tool tip the main window keeps over its grid.
HWND GridTip(HWND Grid)
{
    TipSearch search{Grid};
    // Only top-level windows of the calling thread are searched, so the tip must belong to the
    // test's thread.
    EnumThreadWindows(GetCurrentThreadId(), &FindGridTip, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// The text Tip shows with the mouse over the cell: "(none)" where it shows nothing at all.
std::string CellTip(HWND Grid, HWND Tip, int Item, int Column)
{
    RECT cell{};
    ListView_GetSubItemRect(Grid, Item, Column, LVIR_BOUNDS, &cell);
    // Moves the mouse 5 pixels in from the cell's left edge at its vertical middle, so the grid
    // knows which cell the tip is for.
    SendMessageW(Grid, WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 5, (cell.top + cell.bottom) / 2));
    NMTTDISPINFOW info{};
    info.hdr = {Tip, 0, static_cast<UINT>(TTN_GETDISPINFOW)};
    // Asks the grid for the text to show, as its tip would. A null lpszText comes back as
    // "(none)", which keeps it apart from an empty text.
    SendMessageW(Grid, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    return info.lpszText ? win32::Narrow(info.lpszText) : std::string("(none)");
}

} // namespace

TEST(MainWindowGrid, PictureCellsThatDifferFromTheFirstFilesAreMarkedWithATip)
{
    ProgramWindows windows;
    WorkFolder folder;
    const std::string pal = folder.Write("1 pal.vob", 2000, 0);
    // 720 x 480, aspect code 2 (4:3), rate code 4 (29.97 fps), the same bit rate.
    std::vector<std::uint8_t> ntscBytes{0x00, 0x00, 0x01, 0xB3, 0x2D, 0x01,
                                        0xE0, 0x24, 0x13, 0x88, 0x20, 0x00};
    ntscBytes.resize(2000, 0xFF);
    const std::string ntsc = folder.File("2 ntsc.vob");
    WriteBytes(ntsc, ntscBytes);
    // Three rows: the PAL file first sets the reference, the NTSC file differs from it, and a
    // third file whose cells must not be marked.
    windows.Dialogs.Answers.push_back({pal, ntsc, folder.Write("3 plain.vob", 100, 5)});
    windows.Click(main_role::AddFiles);
    ASSERT_EQ(windows.GridRows().at(1).at(source_column::Resolution), "720x480");

    HWND grid = windows.Control(main_role::SourceGrid);
    // Sends the main window the custom-draw notice the grid would send it for one stage, item and
    // column, then copies back the colors the handler chose.
    const auto drawStage = [&](DWORD Stage, int Item, int Column, COLORREF& Back, COLORREF& Text) {
        NMLVCUSTOMDRAW draw{};
        draw.nmcd.hdr = {grid, static_cast<UINT_PTR>(win32::MainIds[main_role::SourceGrid]),
                         static_cast<UINT>(NM_CUSTOMDRAW)};
        draw.nmcd.dwDrawStage = Stage;
        draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(Item);
        draw.iSubItem = Column;
        draw.clrTextBk = Back;
        draw.clrText = Text;
        const LRESULT result =
            SendMessageW(windows.Main->Handle(), WM_NOTIFY, win32::MainIds[main_role::SourceGrid],
                         reinterpret_cast<LPARAM>(&draw));
        Back = draw.clrTextBk;
        Text = draw.clrText;
        return result;
    };
    // Colors carry over from call to call, so each unmarked cell must be set back to CLR_DEFAULT
    // explicitly rather than keep the colors of a marked cell before it.
    COLORREF back = RGB(1, 2, 3);
    COLORREF text = RGB(4, 5, 6);
    // Prepaint asks for item notices and item prepaint asks for subitem ones; without both, no
    // cell would reach the subitem stage.
    EXPECT_EQ(drawStage(CDDS_PREPAINT, 0, 0, back, text), CDRF_NOTIFYITEMDRAW);
    EXPECT_EQ(drawStage(CDDS_ITEMPREPAINT, 1, 0, back, text), CDRF_NOTIFYSUBITEMDRAW);
    std::vector<std::string> marked;
    for (int item = 0; item < 3; ++item) {
        for (int column = 0; column < source_column::Count; ++column) {
            drawStage(CDDS_ITEMPREPAINT | CDDS_SUBITEM, item, column, back, text);
            if (back == GetSysColor(COLOR_INFOBK) && text == GetSysColor(COLOR_INFOTEXT))
                marked.push_back(std::to_string(item) + ":" + std::to_string(column));
            else
                EXPECT_TRUE(back == CLR_DEFAULT && text == CLR_DEFAULT) << item << ":" << column;
        }
    }
    // Items and columns are zero-based. The NTSC row's resolution, aspect ratio and frame rate are
    // marked, but not its equal bit rate, and nothing in the first or third row is marked.
    EXPECT_EQ(marked, (std::vector<std::string>{"1:2", "1:3", "1:4"}));

    // The tip over a cell says what the first file has; elsewhere there is none.
    HWND tip = GridTip(grid);
    ASSERT_NE(tip, nullptr);
    const auto tipAt = [&](int Item, int Column) {
        return CellTip(grid, tip, Item, Column);
    };
    EXPECT_EQ(tipAt(1, source_column::Resolution), "The first file, 1 pal.vob, has 720x576");
    EXPECT_EQ(tipAt(1, source_column::AspectRatio), "The first file, 1 pal.vob, has 16:9");
    // A cell that matches the first file has an empty tip, as does any cell of the first or third
    // row.
    EXPECT_EQ(tipAt(1, source_column::BitRate), "");
    EXPECT_EQ(tipAt(0, source_column::Resolution), "");
    EXPECT_EQ(tipAt(2, source_column::Resolution), "");

    // The NTSC file first: now the PAL file's cells differ.
    windows.Main->List().SetRow(2);
    windows.Click(main_role::MoveUp);
    drawStage(CDDS_ITEMPREPAINT | CDDS_SUBITEM, 1, source_column::FrameRate, back, text);
    EXPECT_EQ(back, GetSysColor(COLOR_INFOBK));
    EXPECT_EQ(tipAt(1, source_column::FrameRate), "The first file, 2 ntsc.vob, has 29.97 fps");
}

TEST(MainWindowGrid, TitleRowShowsItsNameBytesPictureAndFolderTip)
{
    ProgramWindows windows;
    WorkFolder folder;
    // The title's first cell starts past another title's bytes, on a sequence header.
    std::vector<std::uint8_t> set = Pattern(3000, 1);
    // The first piece starts at byte 3000, where the appended header begins, so the row's picture
    // values come from that header and not from the pattern before it.
    const auto header = MpegHeaderBytes(2000);
    set.insert(set.end(), header.begin(), header.end());
    const std::string first = folder.File("VIDEO_TS\\VTS_01_1.VOB");
    std::filesystem::create_directories(ToPath(first).parent_path());
    WriteBytes(first, set);
    const std::string second = folder.Write("VIDEO_TS\\VTS_01_2.VOB", 4000, 2);
    const std::string dvd = folder.File("VIDEO_TS");
    windows.Dialogs.Answers.push_back({folder.Write("plain.vob", 100, 3)});
    windows.Click(main_role::AddFiles);
    // The title row goes below plain.vob, the current row, and becomes current. Its size is the
    // sum of its pieces, 2000 plus 4000 bytes, not the sizes of the part files.
    windows.Main->Intake().AddPieceSources(
        {{"VIDEO_TS · title 2", dvd, {{first, 3000, 2000}, {second, 0, 4000}}}});

    const std::vector<std::string> row{
        "VIDEO_TS · title 2", FormatByteSize(6000), "720x576", "16:9", "25 fps", FormatBitRate(20000)};
    EXPECT_EQ(windows.GridRows().at(1), row);
    EXPECT_EQ(windows.SelectedItem(), 1);

    HWND grid = windows.Control(main_role::SourceGrid);
    HWND tip = GridTip(grid);
    ASSERT_NE(tip, nullptr);
    const auto tipAt = [&](int Item, int Column) {
        return CellTip(grid, tip, Item, Column);
    };
    // The name cell's tip is the title's folder. Its other cells have none, and neither do
    // plain.vob's.
    EXPECT_EQ(tipAt(1, source_column::FileName), dvd);
    EXPECT_EQ(tipAt(1, source_column::FileSize), "");
    EXPECT_EQ(tipAt(0, source_column::FileName), "");

    // Moved up, the row takes its pieces and its tip along.
    windows.Click(main_role::MoveUp);
    EXPECT_EQ(windows.GridRows().at(0), row);
    EXPECT_EQ(tipAt(0, source_column::FileName), dvd);
    EXPECT_EQ(tipAt(1, source_column::FileName), "");
}

TEST(MainWindowMerge, TitleRowIsJoinedFromItsPieces)
{
    ProgramWindows windows;
    WorkFolder folder;
    // Cells over three parts, out of their order, one running from the end of a part into the next,
    // and one across the engine's 10 MiB block.
    const std::vector<std::string> parts{folder.Write("VTS_01_1.VOB", 11 * 1024 * 1024, 1),
                                         folder.Write("VTS_01_2.VOB", 300000, 2),
                                         folder.Write("VTS_01_3.VOB", 5000, 3)};
    const PieceList pieces{{parts[2], 100, 4000},
                           {parts[0], 2048, 11 * 1024 * 1024 - 2048},
                           {parts[1], 0, 200000},
                           {parts[1], 250000, 0}};
    // The pieces in this order, not the parts' order, make up the target, and the zero-length
    // piece adds nothing.
    windows.Main->Intake().AddPieceSources({{"VIDEO_TS · title 1", folder.File(""), pieces}});
    const std::string target = folder.File("title.mpg");
    windows.SetTarget(target);
    std::string shownWhileJoining;
    HWND sourceShown = GetDlgItem(windows.Merge->Handle(), win32::MergeIds[progress_role::SourceShown]);
    // Captures the source text once the merge window shows a name, while the job is still running.
    RunWhen([&] { return IsWindowVisible(windows.Merge->Handle()) && !TextOf(sourceShown).empty(); },
            [&] { shownWhileJoining = TextOf(sourceShown); });
    windows.Click(main_role::MergeFiles);

    std::vector<std::uint8_t> expected;
    // Builds the expected target by slicing each piece from its part, in list order.
    for (const FilePiece& piece : pieces) {
        const auto bytes = FileBytes(piece.Path);
        expected.insert(expected.end(), bytes.begin() + piece.FirstByte,
                        bytes.begin() + piece.FirstByte + piece.ByteCount);
    }
    EXPECT_TRUE(FileBytes(target) == expected);
    EXPECT_EQ(shownWhileJoining, "VIDEO_TS · title 1");
    const auto shown = windows.Boxes.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Kind, BoxKind::Information);
    // rfind from position 0 tests for a prefix, and the title row counts as one merged file.
    EXPECT_EQ(shown[0].Text.rfind("File merging has been completed\r\n\r\nMerged files: 1\r\n", 0), 0u);
}
