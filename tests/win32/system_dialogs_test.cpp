// SPDX-License-Identifier: GPL-3.0-or-later
// The real system dialogs and message boxes, answered by a hook: they prove the call settings and
// how the answers are read; everything else goes through fake ports.
#include "messages.h"
#include "test_support.h"
#include "wide_text_win32.h"
#include "window_test_support.h"

#include <commctrl.h>
#include <dlgs.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <shlobj.h>

using namespace splicora;
using namespace splicora::test;

namespace
{

std::vector<std::string> ComboItems(HWND Combo)
{
    std::vector<std::string> items;
    const auto count = SendMessageW(Combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring text(static_cast<std::size_t>(SendMessageW(Combo, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
        SendMessageW(Combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        items.push_back(win32::Narrow(text.c_str()));
    }
    return items;
}

// Types into the file dialog's name box, whichever control the system uses for it.
void TypeFileName(HWND Dialog, const std::string& Text)
{
    HWND box = GetDlgItem(Dialog, cmb13);
    if (!box)
        box = GetDlgItem(Dialog, edt1);
    SetWindowTextW(box, win32::Widen(Text).c_str());
}

// The text of the folder browser's selected folder.
std::string SelectedTreeText(HWND Dialog)
{
    HWND tree = FindWindowExW(Dialog, nullptr, WC_TREEVIEWW, nullptr);
    for (HWND child = GetWindow(Dialog, GW_CHILD); !tree && child; child = GetWindow(child, GW_HWNDNEXT))
        tree = FindWindowExW(child, nullptr, WC_TREEVIEWW, nullptr);
    wchar_t text[MAX_PATH] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = tree ? TreeView_GetSelection(tree) : nullptr;
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    if (!item.hItem || !TreeView_GetItem(tree, &item))
        return "";
    return win32::Narrow(text);
}

const std::vector<std::string> FilterNames{"VOB Files (*.VOB)", "MPG Files (*.MPG)", "MPEG Files (*.MPEG)",
                                           "All files"};

} // namespace

TEST(SystemDialogs, OpenDialogAddsTheChosenFilesSortedWithNonAsciiNames)
{
    ProgramWindows windows(true);
    WorkFolder folder;
    const std::string umlaut = folder.Write("Grüße.vob", 100);
    const std::string a = folder.Write("A.vob", 10);
    const std::string c = folder.Write("c.vob", 30);
    std::vector<std::string> filters;
    LRESULT shownFilter = -1;
    const std::string folderPath = PathText(folder.Path());
    const auto currentFolder = std::filesystem::current_path();
    DialogAnswers answers({[&](HWND dialog) {
        filters = ComboItems(GetDlgItem(dialog, cmb1));
        shownFilter = SendDlgItemMessageW(dialog, cmb1, CB_GETCURSEL, 0, 0);
        // The dialog opens where it was last used: go to the folder first, then choose in it.
        TypeFileName(dialog, folderPath);
        PressButton(dialog, IDOK);
        RunSoon(
            [dialog] {
                TypeFileName(dialog, "\"c.vob\" \"Grüße.vob\" \"A.vob\"");
                PressButton(dialog, IDOK);
            },
            300);
    }});
    windows.Click(main_role::AddFiles);

    EXPECT_EQ(answers.Seen(), 1);
    EXPECT_EQ(filters, FilterNames);
    EXPECT_EQ(shownFilter, 0);
    EXPECT_EQ(windows.GridPaths(), (std::vector<std::string>{a, c, umlaut}));
    // Choosing in another folder does not move the program's current folder.
    EXPECT_EQ(std::filesystem::current_path(), currentFolder);
}

TEST(SystemDialogs, FolderBrowserAddsTheTreesMpegFiles)
{
    ProgramWindows windows(true);
    // On drive C: of the prefix: Wine's browser cannot walk down Z:, its view of the Unix root.
    WorkFolder folder("C:\\");
    const std::string x = folder.Write("tree/x.VOB", 10);
    const std::string y = folder.Write("tree/y.Mpg", 10);
    const std::string v = folder.Write("tree/sub/v.mpeg", 10);
    folder.Write("tree/x.vob.bak", 10);
    const std::wstring tree = win32::Widen(folder.File("tree"));
    // OK only once the tree shows the folder selected: OK on another folder would scan that one,
    // a whole drive perhaps. Cancelled when it never gets there.
    std::function<void(HWND, int)> selectThenOk = [&](HWND Dialog, int TriesLeft) {
        SendMessageW(Dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(tree.c_str()));
        if (SelectedTreeText(Dialog) == "tree")
            PressButton(Dialog, IDOK);
        else if (TriesLeft == 0)
            PressButton(Dialog, IDCANCEL);
        else
            RunSoon([&, Dialog, TriesLeft] { selectThenOk(Dialog, TriesLeft - 1); }, 100);
    };
    DialogAnswers answers({[&](HWND dialog) {
        selectThenOk(dialog, 30);
    }});
    windows.Click(main_role::AddFolder);
    EXPECT_EQ(answers.Seen(), 1);
    EXPECT_EQ(windows.GridPaths(), (std::vector<std::string>{v, x, y}));
}

TEST(SystemDialogs, SaveDialogShowsMpgFilesFirstAndFillsTheTarget)
{
    ProgramWindows windows(true);
    WorkFolder folder;
    const std::string target = folder.File("joined.mpg");
    const auto currentFolder = std::filesystem::current_path();
    LRESULT shownFilter = -1;
    DialogAnswers answers({[&](HWND dialog) {
                               shownFilter = SendDlgItemMessageW(dialog, cmb1, CB_GETCURSEL, 0, 0);
                               TypeFileName(dialog, target);
                               PressButton(dialog, IDOK);
                           },
                           nullptr});
    windows.Click(main_role::BrowseTarget);
    EXPECT_EQ(shownFilter, 1);
    EXPECT_EQ(TextOf(windows.Control(main_role::TargetPath)), target);
    EXPECT_EQ(std::filesystem::current_path(), currentFolder);
    // Cancelled: the text stays.
    windows.Click(main_role::BrowseTarget);
    EXPECT_EQ(answers.Seen(), 2);
    EXPECT_EQ(TextOf(windows.Control(main_role::TargetPath)), target);
}

TEST(SystemDialogs, MessageBoxesShowCaptionTextIconAndDefaultButton)
{
    ProgramWindows windows(false, true);
    std::string caption, text;
    bool noIsDefault = false;
    DialogAnswers answers({[&](HWND box) {
                               caption = TextOf(box);
                               text = MessageBoxText(box);
                               PressButton(box, IDOK);
                           },
                           [&](HWND box) {
                               noIsDefault =
                                   GetWindowLongPtrW(GetDlgItem(box, IDNO), GWL_STYLE) & BS_DEFPUSHBUTTON;
                               PressButton(box, IDYES);
                           }});
    windows.Click(main_role::MergeFiles);
    EXPECT_EQ(caption, "Error");
    EXPECT_EQ(text, english::TargetNotSpecified);
    EXPECT_TRUE(AskQuestion(windows.SystemBoxPort, "Go on?", false));
    EXPECT_TRUE(noIsDefault);
    EXPECT_EQ(answers.Seen(), 2);
}
