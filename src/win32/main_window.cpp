#include "main_window.h"

#include "about_box.h"
#include "about_lines.h"
#include "application.h"
#include "dpi_scaling.h"
#include "dropped_files.h"
#include "file_helpers.h"
#include "grid_keys.h"
#include "merge_session.h"
#include "merge_window.h"
#include "wide_text_win32.h"

#include <algorithm>
#include <commctrl.h>

namespace splicora::win32
{

namespace
{

constexpr int DefaultColumnWidth = SourceGridColumnWidth;
constexpr int DefaultRowHeight = SourceGridRowHeight;

} // namespace

MainWindow::MainWindow(const Ports& SystemPorts)
    : ports(SystemPorts), intake(list, SystemPorts.Dialogs, SystemPorts.Boxes, SystemPorts.Collation),
      dvdIntake(intake, SystemPorts.Dialogs, SystemPorts.Boxes, titleSets)
{
    // FormCreate: the caption takes the short version of the executable's own version block.
    const std::string caption = MainWindowCaption(ExecutableVersionText());
    CreateFrame(MainWindowClass, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                0, caption, nullptr);
    titleSets.SetOwner(Handle());
    CreateControls();
    Layout(WindowDpi(Handle()));
    list.AddObserver(this);
    FollowRowCount();
    CurrentRowChanged(list.Row());
    // Only a window that was made whole becomes the main window.
    if (!application::MainWindow())
        application::SetMainWindow(Handle());
}

HWND MainWindow::Control(int Role) const
{
    return GetDlgItem(Handle(), MainIds[Role]);
}

MainWindow::~MainWindow()
{
    list.RemoveObserver(this);
    if (application::MainWindow() == Handle())
        application::SetMainWindow(nullptr);
    DestroyFrame();
}

void MainWindow::CreateControls()
{
    HWND window = Handle();
    CreateDesignedControls(window, MainWindowDesign(), MainIds);
    HWND grid = Control(main_role::SourceGrid);
    ListView_SetExtendedListViewStyle(grid, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
    for (int column = 0; column < SourceList::ColCount(); ++column) {
        const std::wstring header = Widen(list.Cell(column, 0));
        LVCOLUMNW settings{};
        settings.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        settings.fmt = LVCFMT_LEFT;
        settings.cx = DefaultColumnWidth;
        settings.pszText = const_cast<wchar_t*>(header.c_str());
        ListView_InsertColumn(grid, column, &settings);
    }
    DragAcceptFiles(grid, TRUE);
    cellTips.emplace(grid, list);
    SetWindowSubclass(grid, &MainWindow::GridProcedure, 1, reinterpret_cast<DWORD_PTR>(this));
    web.emplace(Control(main_role::HomePageLink), ports.Links);
}

void MainWindow::Layout(UINT NewDpi)
{
    dpi = NewDpi;
    DrawingResources drawing = LayOutDesignedControls(Handle(), MainWindowDesign(), MainIds, dpi);
    // The default row height: a one-pixel-wide picture list as tall as a row, which the window
    // owns (the grid shares it).
    HWND grid = Control(main_role::SourceGrid);
    ListView_SetImageList(
        grid,
        drawing.Keep(UniqueImageList(ImageList_Create(1, Scale(DefaultRowHeight, dpi), ILC_COLOR32, 1, 0))),
        LVSIL_SMALL);
    KeepDrawing(std::move(drawing));
    FitColumns();
}

void MainWindow::FitColumns()
{
    // Column 0 takes what the other five leave of the grid's client width, so the six fill it.
    HWND grid = Control(main_role::SourceGrid);
    RECT client;
    GetClientRect(grid, &client);
    const int others = Scale(DefaultColumnWidth, dpi);
    for (int column = 1; column < SourceList::ColCount(); ++column)
        ListView_SetColumnWidth(grid, column, others);
    ListView_SetColumnWidth(grid, 0, client.right - others * (SourceList::ColCount() - 1));
    columnFit.Fitted(client.right);
}

void MainWindow::FollowGridWidth()
{
    HWND grid = Control(main_role::SourceGrid);
    RECT client;
    GetClientRect(grid, &client);
    const int first = ListView_GetColumnWidth(grid, 0);
    const int width = columnFit.Follow(client.right, first);
    if (width != first)
        ListView_SetColumnWidth(grid, 0, width);
    if (!inBatch)
        ListView_EnsureVisible(grid, list.Row() - SourceList::FixedRows(), FALSE);
}

bool MainWindow::OnGridKey(WPARAM Key)
{
    GridKey key = GridKey::Other;
    switch (Key) {
    case VK_DELETE:
        key = GridKey::Delete;
        break;
    case VK_UP:
        key = GridKey::Up;
        break;
    case VK_DOWN:
        key = GridKey::Down;
        break;
    default:
        break;
    }
    const auto held = [](int VirtualKey) {
        return GetKeyState(VirtualKey) < 0;
    };
    // Keys with Alt come as WM_SYSKEYDOWN, which the grid keeps.
    return GridKeyDown(list, key, held(VK_CONTROL), held(VK_SHIFT), false);
}

bool MainWindow::PreTranslate(const MSG& Message)
{
    const bool isKey = Message.message == WM_KEYDOWN || Message.message == WM_SYSKEYDOWN;
    if (!isKey || Message.wParam != VK_F1)
        return false;
    if (Message.hwnd != Handle() && !IsChild(Handle(), Message.hwnd))
        return false;
    ShowAbout(ports.Links);
    return true;
}

void MainWindow::FollowRowCount()
{
    HWND grid = Control(main_role::SourceGrid);
    ListView_SetItemCountEx(grid, list.RowCount() - SourceList::FixedRows(),
                            LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
    InvalidateRect(grid, nullptr, FALSE);
}

void MainWindow::RowsInserted(int, int)
{
    if (!inBatch)
        FollowRowCount();
}

void MainWindow::RowsRemoved(int, int)
{
    if (!inBatch)
        FollowRowCount();
}

void MainWindow::RowsChanged(int First, int)
{
    // The rows below compare their pictures with what may have just changed.
    if (!inBatch)
        ListView_RedrawItems(Control(main_role::SourceGrid), First - SourceList::FixedRows(),
                             list.RowCount() - 1 - SourceList::FixedRows());
}

// Each row count, redraw and scroll costs the grid a repaint of its own: a batch of thousands of
// files makes them once, at its end.
void MainWindow::UpdateBegun()
{
    inBatch = true;
}

void MainWindow::UpdateEnded()
{
    // The new row count may bring the vertical scroll bar; the columns follow it at once, while the
    // scroll waits for the current row below, so the batch scrolls once.
    FollowRowCount();
    inBatch = false;
    CurrentRowChanged(list.Row());
}

void MainWindow::CurrentRowChanged(int Row)
{
    if (inBatch)
        return;
    HWND grid = Control(main_role::SourceGrid);
    const int item = Row - SourceList::FixedRows();
    followingSelection = true;
    ListView_SetItemState(grid, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(grid, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(grid, item, FALSE);
    followingSelection = false;
}

LRESULT MainWindow::OnGridNotify(NMHDR& Header)
{
    switch (Header.code) {
    case LVN_GETDISPINFOW: {
        auto& item = reinterpret_cast<NMLVDISPINFOW&>(Header).item;
        if ((item.mask & LVIF_TEXT) && item.cchTextMax > 0) {
            const std::wstring text = Widen(list.Cell(item.iSubItem, item.iItem + SourceList::FixedRows()));
            lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
        }
        if (item.mask & LVIF_IMAGE)
            item.iImage = I_IMAGENONE;
        return 0;
    }
    case LVN_ITEMCHANGED: {
        const auto& change = reinterpret_cast<NMLISTVIEW&>(Header);
        const bool selected = (change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED);
        if (selected && !followingSelection && change.iItem >= 0)
            list.SetRow(change.iItem + SourceList::FixedRows());
        return 0;
    }
    case NM_CUSTOMDRAW:
        return DrawPictureMarks(list, reinterpret_cast<NMLVCUSTOMDRAW&>(Header));
    case NM_CLICK:
    case NM_RCLICK: {
        // A click on the empty space below the rows keeps the current row selected.
        const int item = reinterpret_cast<NMITEMACTIVATE&>(Header).iItem;
        if (item < 0)
            CurrentRowChanged(list.Row());
        return 0;
    }
    }
    return 0;
}

void MainWindow::OnCommand(int Id)
{
    switch (MainIds.RoleOf(MainWindowDesign(), Id)) {
    case main_role::AddFiles:
        intake.AddFilesClick();
        break;
    case main_role::AddFolder:
        intake.AddFolderClick();
        break;
    case main_role::AddDvd:
        dvdIntake.AddDvdClick();
        break;
    case main_role::MoveUp:
        list.MoveSelectedUp();
        break;
    case main_role::MoveDown:
        list.MoveSelectedDown();
        break;
    case main_role::RemoveFile:
        list.RemoveSelected();
        break;
    case main_role::ClearList:
        list.ClearList();
        break;
    case main_role::BrowseTarget:
        BBBrowseClick();
        break;
    case main_role::MergeFiles:
        BBMergeClick();
        break;
    default: // "Preview" stays disabled and does nothing
        break;
    }
}

void MainWindow::BBBrowseClick()
{
    std::string target;
    if (ports.Dialogs.ChooseSaveFile(TargetDialogSettings(), target))
        SetControlText(Control(main_role::TargetPath), target);
}

void MainWindow::BBMergeClick()
{
    HWND target = Control(main_role::TargetPath);
    mergeButton.Click(WindowText(target), list, ports.Boxes,
                      [this](const TArrayOfString& Files, const std::string& Target) {
                          if (mergeWindow)
                              mergeWindow->StartMerge(Files, Target);
                      });
}

void MainWindow::OnDrop(HDROP Drop)
{
    const std::vector<std::string> paths = DroppedPaths(Drop);
    DragFinish(Drop);
    intake.AddDroppedPaths(paths);
}

void MainWindow::DrawBevel(const DRAWITEMSTRUCT& Item)
{
    RECT line = Item.rcItem;
    FillRect(Item.hDC, &line, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(Item.hDC, &line, EDGE_ETCHED, BF_BOTTOM);
}

LRESULT CALLBACK MainWindow::GridProcedure(HWND Grid, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR,
                                           DWORD_PTR Self)
{
    return ReportingErrors([&]() -> LRESULT {
        auto* window = reinterpret_cast<MainWindow*>(Self);
        switch (Message) {
        case WM_DROPFILES:
            window->OnDrop(reinterpret_cast<HDROP>(WParam));
            return 0;
        case WM_KEYDOWN:
            if (window->OnGridKey(WParam))
                return 0;
            break;
        case WM_MOUSEMOVE:
            window->cellTips->MouseMoved(LParam);
            break;
        case WM_NOTIFY:
            if (window->cellTips->HandleNotify(*reinterpret_cast<NMHDR*>(LParam)))
                return 0;
            break;
        case WM_SIZE: {
            const LRESULT result = DefSubclassProc(Grid, Message, WParam, LParam);
            window->FollowGridWidth();
            return result;
        }
        }
        return DefSubclassProc(Grid, Message, WParam, LParam);
    });
}

LRESULT MainWindow::HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam)
{
    if (LRESULT result = 0; web && web->HandleParentMessage(Message, WParam, LParam, result))
        return result;
    switch (Message) {
    case WM_COMMAND:
        if (HIWORD(WParam) == BN_CLICKED && LParam)
            OnCommand(LOWORD(WParam));
        return 0;
    case WM_NOTIFY: {
        auto& header = *reinterpret_cast<NMHDR*>(LParam);
        if (header.idFrom == MainIds[main_role::SourceGrid])
            return OnGridNotify(header);
        break;
    }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(LParam);
        if (item.CtlID == MainIds[main_role::ListRule] || item.CtlID == MainIds[main_role::TargetRule]) {
            DrawBevel(item);
            return TRUE;
        }
        break;
    }
    case WM_DPICHANGED: {
        Layout(HIWORD(WParam));
        const auto& suggested = *reinterpret_cast<const RECT*>(LParam);
        SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_GETMINMAXINFO: {
        // The fixed size may exceed a small screen at a high DPI; the system would clip it.
        auto& limits = *reinterpret_cast<MINMAXINFO*>(LParam);
        const WindowDesign& design = MainWindowDesign();
        limits.ptMaxTrackSize.x = std::max<LONG>(limits.ptMaxTrackSize.x, 4 * Scale(design.ClientWidth, dpi));
        limits.ptMaxTrackSize.y =
            std::max<LONG>(limits.ptMaxTrackSize.y, 4 * Scale(design.ClientHeight, dpi));
        return 0;
    }
    case WM_DESTROY:
        if (application::MainWindow() == Handle())
            PostQuitMessage(0);
        return 0;
    }
    return DefaultHandling(Message, WParam, LParam);
}

} // namespace splicora::win32
