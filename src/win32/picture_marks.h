// SPDX-License-Identifier: GPL-3.0-or-later
// The source grid's picture cells that differ from the first file's: drawn in the system's colours
// for notes that ask for attention, with a tool tip that says what the first file has.
#pragma once

#include "source_list.h"

#include <string>
#include <windows.h>
// The common controls build on windows.h.
#include <commctrl.h>

namespace splicora::win32
{

// The grid's NM_CUSTOMDRAW: each cell of each row is asked for, and the cells that differ are
// given the info colours (COLOR_INFOTEXT on COLOR_INFOBK).
LRESULT DrawPictureMarks(const SourceList& List, NMLVCUSTOMDRAW& Draw);

// One tool over the whole grid whose text follows the cell under the mouse: SourceCellTip's.
class GridCellTips
{
public:
    GridCellTips(HWND Grid, const SourceList& List);
    ~GridCellTips();
    GridCellTips(const GridCellTips&) = delete;
    GridCellTips& operator=(const GridCellTips&) = delete;

    // The grid's WM_MOUSEMOVE: a new cell hides the tip, which comes back with the new cell's text.
    void MouseMoved(LPARAM Point);
    // A WM_NOTIFY the grid received: the tip asking for its text. True when it was the tip's.
    bool HandleNotify(NMHDR& Header);

private:
    HWND grid;
    HWND tip = nullptr;
    const SourceList& list;
    int item = -1;
    int subItem = -1;
    std::wstring text;
};

} // namespace splicora::win32
