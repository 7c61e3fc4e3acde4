// SPDX-License-Identifier: GPL-3.0-or-later
// The source list's grid: a virtual ListView in report mode that shows the front layer's list,
// keeps its one selected item on the list's current row, and passes Delete, Ctrl+Up, Ctrl+Down
// to the list and dropped files to the intake. The Qt front end's grid and model do the same.
#pragma once

#include "column_fit.h"
#include "designed_window.h"
#include "intake.h"
#include "picture_marks.h"
#include "source_list.h"

#include <optional>
#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <shellapi.h>

namespace splicora::win32
{

class SourceGrid : private SourceListObserver
{
public:
    // Binds Grid, a ListView made from the main window's description, to List and Intake: the
    // columns and their headers, the file drop, the keys, the rows.
    SourceGrid(HWND Grid, SourceList& List, SourceIntake& Intake);
    ~SourceGrid() override;
    SourceGrid(const SourceGrid&) = delete;
    SourceGrid& operator=(const SourceGrid&) = delete;

    // The row height and the column widths at Dpi; the grid's picture list goes to Drawing.
    void Layout(UINT Dpi, DrawingResources& Drawing);
    // A notification the grid sent its parent.
    LRESULT HandleNotify(NMHDR& Header);

private:
    // SourceListObserver
    void RowsInserted(int First, int Last) override;
    void RowsRemoved(int First, int Last) override;
    void RowsChanged(int First, int Last) override;
    void CurrentRowChanged(int Row) override;
    void UpdateBegun() override;
    void UpdateEnded() override;

    void FitColumns();
    void FollowRowCount();
    // The visible width changed (the vertical scroll bar came or went): the columns follow, and
    // the current row stays in sight.
    void FollowGridWidth();
    // Delete, Ctrl+Up and Ctrl+Down; true when the key was the list's.
    bool HandleKey(WPARAM Key);
    void TakeDroppedFiles(HDROP Drop);

    static LRESULT CALLBACK Procedure(HWND Grid, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR Id,
                                      DWORD_PTR Self);

    HWND grid;
    SourceList& list;
    SourceIntake& intake;
    UINT dpi = 96;
    bool followingSelection = false;
    FirstColumnFit columnFit;
    std::optional<GridCellTips> cellTips;
    // Inside a batch of list changes the grid is left alone; the batch's end catches it up.
    bool inBatch = false;
};

} // namespace splicora::win32
