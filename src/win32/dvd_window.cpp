// SPDX-License-Identifier: GPL-3.0-or-later
#include "dvd_window.h"

#include "dpi_scaling.h"
#include "list_view_columns.h"
#include "modal_loop.h"
#include "translations.h"
#include "wide_text_win32.h"
#include "window_placement.h"

#include <commctrl.h>

namespace splicora::win32
{

DvdWindow::DvdWindow(HWND Owner, const DvdWindowRows& Rows)
{
    CreateFrame(DvdWindowClass, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, WS_EX_DLGMODALFRAME,
                Translated(TextId::DvdWindowCaption), Owner);
    HWND window = Handle();
    // Each control takes its text from DvdTitlesText for its role. The frame must exist first,
    // because every later lookup goes through Control, which finds a child of Handle() by its
    // DvdIds number.
    CreateDesignedControls(window, DvdTitlesDesign(), DvdIds,
                           [](const ControlDesign& Control) { return DvdTitlesText(Control.Role); });
    // Enter is OK wherever the focus is, Esc is Cancel.
    SendDlgItemMessageW(window, DvdIds[dvd_role::Ok], BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
    SetWindowTextW(Control(dvd_role::NoteLine), Widen(Rows.Note).c_str());
    // The grid is filled before Layout because Layout sets the widths of columns that FillGrid
    // inserts.
    FillGrid(Rows);
    Layout(WindowDpi(window));
    CentreOverOwner(window, Owner);
}

void DvdWindow::FillGrid(const DvdWindowRows& Rows)
{
    HWND grid = Control(dvd_role::TitleGrid);
    // Info tips show a note longer than its cell.
    ListView_SetExtendedListViewStyle(grid, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES |
                                                LVS_EX_LABELTIP);
    // Columns go in with their design widths; Layout replaces these with the widths scaled to the
    // window's DPI.
    for (const DvdColumnDesign& column : DvdColumns)
        InsertListColumn(grid, column.Key, Translated(column.Header), column.Width, column.Alignment);
    // In each row, column 0 inserts the item and the later columns set its subitems, so column 0
    // must come first.
    for (std::size_t row = 0; row < Rows.Rows.size(); ++row) {
        const int item = static_cast<int>(row);
        for (int column = 0; column < dvd_column::Count; ++column) {
            // The list copies the text into the item, so this local string may end with each pass.
            std::wstring text = Widen(Rows.Rows[row].Texts[static_cast<std::size_t>(column)]);
            LVITEMW settings{};
            settings.mask = LVIF_TEXT;
            settings.iItem = item;
            settings.iSubItem = column;
            settings.pszText = text.data();
            if (column == 0)
                ListView_InsertItem(grid, &settings);
            else
                ListView_SetItem(grid, &settings);
        }
        // Rows.Checked may be shorter than Rows.Rows: with 3 rows and Checked {true}, row 0 is
        // checked and rows 1 and 2 start unchecked.
        ListView_SetCheckState(grid, item, row < Rows.Checked.size() && Rows.Checked[row]);
    }
    // The current row is selected and focused so that Space acts on it at once, and it is scrolled
    // into view.
    ListView_SetItemState(grid, Rows.CurrentRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(grid, Rows.CurrentRow, FALSE);
    // Subclass id 1 with GridProcedure; WM_DESTROY removes the subclass with the same pair.
    // GridProcedure does not read the pointer passed here.
    SetWindowSubclass(grid, &DvdWindow::GridProcedure, 1, reinterpret_cast<DWORD_PTR>(this));
}

void DvdWindow::Layout(UINT Dpi)
{
    // The fonts and other drawing resources from this layout are handed to KeepDrawing only at the
    // end, after the column widths are set.
    DrawingResources drawing = LayOutDesignedControls(Handle(), DvdTitlesDesign(), DvdIds, Dpi);
    HWND grid = Control(dvd_role::TitleGrid);
    for (const DvdColumnDesign& column : DvdColumns)
        ListView_SetColumnWidth(grid, column.Key, Scale(column.Width, Dpi));
    KeepDrawing(std::move(drawing));
}

bool DvdWindow::ShowModal()
{
    // Reset so that a second ShowModal does not end at once on the previous answer.
    closing = Closing::Open;
    // Focus starts in the grid, so the arrows and Space work without a click.
    SetFocus(Control(dvd_role::TitleGrid));
    // The loop runs until HandleMessage sets closing to Ok or Cancel.
    RunModalLoop(Handle(), [this] { return closing != Closing::Open; });
    return closing == Closing::Ok;
}

// Read from the list itself, so the user's toggles count; there is one entry per item FillGrid
// inserted.
std::vector<bool> DvdWindow::Checked() const
{
    HWND grid = Control(dvd_role::TitleGrid);
    std::vector<bool> checked;
    const int count = ListView_GetItemCount(grid);
    for (int item = 0; item < count; ++item)
        checked.push_back(ListView_GetCheckState(grid, item) != FALSE);
    return checked;
}

LRESULT CALLBACK DvdWindow::GridProcedure(HWND Grid, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR,
                                          DWORD_PTR)
{
    return ReportingErrors([&]() -> LRESULT {
        // Space toggles the focused row's check here, the same on every system; the list's own
        // handling, and its search for a typed space, are left out.
        if (Message == WM_KEYDOWN && WParam == VK_SPACE) {
            // Searching from -1 finds the first focused item. When there is none it gives -1 and
            // nothing toggles.
            const int item = ListView_GetNextItem(Grid, -1, LVNI_FOCUSED);
            if (item >= 0)
                ListView_SetCheckState(Grid, item, !ListView_GetCheckState(Grid, item));
            return 0;
        }
        // The character and key-up of the same Space are swallowed too, so the list neither
        // toggles again nor searches for a space.
        if ((Message == WM_CHAR && WParam == L' ') || (Message == WM_KEYUP && WParam == VK_SPACE))
            return 0;
        return DefSubclassProc(Grid, Message, WParam, LParam);
    });
}

LRESULT DvdWindow::HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message) {
    case WM_COMMAND:
        // Enter and Esc can arrive as IDOK and IDCANCEL, and clicks as the buttons' own numbers;
        // each pair ends the loop the same way.
        if (LOWORD(WParam) == IDOK || LOWORD(WParam) == DvdIds[dvd_role::Ok])
            closing = Closing::Ok;
        else if (LOWORD(WParam) == IDCANCEL || LOWORD(WParam) == DvdIds[dvd_role::Cancel])
            closing = Closing::Cancel;
        // Any other command leaves the window open.
        return 0;
    case WM_CLOSE:
        // Returning without default handling keeps the system from destroying the window; the flag
        // alone ends the modal loop.
        closing = Closing::Cancel;
        return 0;
    case WM_DPICHANGED:
        // HIWORD of WParam is the new DPI.
        Layout(HIWORD(WParam));
        return 0;
    case WM_DESTROY:
        // The subclass is removed while the grid still exists; break lets default handling run as
        // well.
        RemoveWindowSubclass(Control(dvd_role::TitleGrid), &DvdWindow::GridProcedure, 1);
        break;
    }
    return DefaultHandling(Message, WParam, LParam);
}

std::optional<std::vector<bool>> DvdTitleWindows::ChooseTitles(const DvdWindowRows& Rows)
{
    // The window lives only for this call, so its checks are read before it goes out of scope.
    DvdWindow window(owner, Rows);
    // Cancel gives nullopt, which callers can tell apart from OK with every row unchecked.
    if (!window.ShowModal())
        return std::nullopt;
    return window.Checked();
}

} // namespace splicora::win32
