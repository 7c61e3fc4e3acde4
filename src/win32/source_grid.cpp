// SPDX-License-Identifier: GPL-3.0-or-later
#include "source_grid.h"

#include "dpi_scaling.h"
#include "dropped_files.h"
#include "gdi_handles.h"
#include "grid_keys.h"
#include "list_view_columns.h"
#include "wide_text_win32.h"
#include "window_base.h"
#include "window_designs.h"

namespace splicora::win32
{

SourceGrid::SourceGrid(HWND Grid, SourceList& List, SourceIntake& Intake)
    : grid(Grid), list(List), intake(Intake)
{
    ListView_SetExtendedListViewStyle(grid, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
    for (const SourceColumnDesign& column : SourceColumns)
        InsertListColumn(grid, column.Key, column.Header, column.Width, column.Alignment);
    DragAcceptFiles(grid, TRUE);
    cellTips.emplace(grid, list);
    SetWindowSubclass(grid, &SourceGrid::Procedure, 1, reinterpret_cast<DWORD_PTR>(this));
    list.AddObserver(this);
    FollowRowCount();
    CurrentRowChanged(list.Row());
}

SourceGrid::~SourceGrid()
{
    list.RemoveObserver(this);
    if (IsWindow(grid))
        RemoveWindowSubclass(grid, &SourceGrid::Procedure, 1);
}

void SourceGrid::Layout(UINT Dpi, DrawingResources& Drawing)
{
    dpi = Dpi;
    // The default row height: a one-pixel-wide picture list as tall as a row, which the window
    // owns (the grid shares it).
    ListView_SetImageList(grid,
                          Drawing.Keep(UniqueImageList(
                              ImageList_Create(1, Scale(SourceGridRowHeight, dpi), ILC_COLOR32, 1, 0))),
                          LVSIL_SMALL);
    FitColumns();
}

void SourceGrid::FitColumns()
{
    // The first column takes what the others leave of the grid's client width, so together they fill it.
    RECT client;
    GetClientRect(grid, &client);
    int others = 0;
    for (const SourceColumnDesign& column : SourceColumns) {
        if (column.Key == source_column::FileName)
            continue;
        const int width = Scale(column.Width, dpi);
        ListView_SetColumnWidth(grid, column.Key, width);
        others += width;
    }
    ListView_SetColumnWidth(grid, source_column::FileName, client.right - others);
    columnFit.Fitted(client.right);
}

void SourceGrid::FollowGridWidth()
{
    RECT client;
    GetClientRect(grid, &client);
    const int first = ListView_GetColumnWidth(grid, 0);
    const int width = columnFit.Follow(client.right, first);
    if (width != first)
        ListView_SetColumnWidth(grid, 0, width);
    if (!inBatch)
        ListView_EnsureVisible(grid, list.Row() - SourceList::FixedRows(), FALSE);
}

bool SourceGrid::HandleKey(WPARAM Key)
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
    return RunGridKey(list, key, held(VK_CONTROL), held(VK_SHIFT), false);
}

void SourceGrid::TakeDroppedFiles(HDROP Drop)
{
    const std::vector<std::string> paths = DroppedPaths(Drop);
    DragFinish(Drop);
    intake.AddDroppedPaths(paths);
}

void SourceGrid::FollowRowCount()
{
    ListView_SetItemCountEx(grid, list.RowCount() - SourceList::FixedRows(),
                            LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
    InvalidateRect(grid, nullptr, FALSE);
}

void SourceGrid::RowsInserted(int, int)
{
    if (!inBatch)
        FollowRowCount();
}

void SourceGrid::RowsRemoved(int, int)
{
    if (!inBatch)
        FollowRowCount();
}

void SourceGrid::RowsChanged(int First, int)
{
    // The rows below compare their pictures with what may have just changed.
    if (!inBatch)
        ListView_RedrawItems(grid, First - SourceList::FixedRows(),
                             list.RowCount() - 1 - SourceList::FixedRows());
}

// Each row count, redraw and scroll costs the grid a repaint of its own: a batch of thousands of
// files makes them once, at its end.
void SourceGrid::UpdateBegun()
{
    inBatch = true;
}

void SourceGrid::UpdateEnded()
{
    // The new row count may bring the vertical scroll bar; the columns follow it at once, while the
    // scroll waits for the current row below, so the batch scrolls once.
    FollowRowCount();
    inBatch = false;
    CurrentRowChanged(list.Row());
}

void SourceGrid::CurrentRowChanged(int Row)
{
    if (inBatch)
        return;
    const int item = Row - SourceList::FixedRows();
    followingSelection = true;
    ListView_SetItemState(grid, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(grid, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(grid, item, FALSE);
    followingSelection = false;
}

LRESULT SourceGrid::HandleNotify(NMHDR& Header)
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

LRESULT CALLBACK SourceGrid::Procedure(HWND Grid, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR,
                                       DWORD_PTR Self)
{
    return ReportingErrors([&]() -> LRESULT {
        auto* grid = reinterpret_cast<SourceGrid*>(Self);
        switch (Message) {
        case WM_DROPFILES:
            grid->TakeDroppedFiles(reinterpret_cast<HDROP>(WParam));
            return 0;
        case WM_KEYDOWN:
            if (grid->HandleKey(WParam))
                return 0;
            break;
        case WM_MOUSEMOVE:
            grid->cellTips->MouseMoved(LParam);
            break;
        case WM_NOTIFY:
            if (grid->cellTips->HandleNotify(*reinterpret_cast<NMHDR*>(LParam)))
                return 0;
            break;
        case WM_SIZE: {
            const LRESULT result = DefSubclassProc(Grid, Message, WParam, LParam);
            grid->FollowGridWidth();
            return result;
        }
        }
        return DefSubclassProc(Grid, Message, WParam, LParam);
    });
}

} // namespace splicora::win32
