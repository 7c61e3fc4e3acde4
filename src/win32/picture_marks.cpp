// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_marks.h"

#include "picture_match.h"
#include "wide_text_win32.h"

namespace splicora::win32
{

LRESULT DrawPictureMarks(const SourceList& List, NMLVCUSTOMDRAW& Draw)
{
    switch (Draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        // Asking first for item and then for subitem notifications brings the list view back once
        // for each cell, which the third case handles.
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        // dwItemSpec counts the list view's items; adding FixedRows turns it into the SourceList
        // row that PictureDifferenceAt and SourceCellTip work on.
        const int row = static_cast<int>(Draw.nmcd.dwItemSpec) + SourceList::FixedRows();
        // Colours given to one cell stay for the next unless set back.
        const bool differs = PictureDifferenceAt(List, Draw.iSubItem, row).has_value();
        Draw.clrText = differs ? GetSysColor(COLOR_INFOTEXT) : CLR_DEFAULT;
        Draw.clrTextBk = differs ? GetSysColor(COLOR_INFOBK) : CLR_DEFAULT;
        // CDRF_NEWFONT makes the list view draw the cell with the colours set above.
        return CDRF_NEWFONT;
    }
    }
    return CDRF_DODEFAULT;
}

GridCellTips::GridCellTips(HWND Grid, const SourceList& List) : grid(Grid), list(List)
{
    // The tip is owned by the grid's top-level window; if creation fails, tip stays null and the
    // other members skip it.
    tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0,
                          0, 0, 0, GetAncestor(Grid, GA_ROOT), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!tip)
        return;
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // TTF_IDISHWND with uId set to the grid makes the whole grid one tool, TTF_SUBCLASS lets the
    // tip watch the grid's mouse messages itself, and LPSTR_TEXTCALLBACKW makes it ask for its
    // text through TTN_GETDISPINFOW.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = grid;
    tool.uId = reinterpret_cast<UINT_PTR>(grid);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

GridCellTips::~GridCellTips()
{
    // Owned by the grid's window, it may have gone with it.
    if (tip && IsWindow(tip))
        DestroyWindow(tip);
}

void GridCellTips::MouseMoved(LPARAM Point)
{
    LVHITTESTINFO hit{};
    // The coordinates go through short so that points left of or above the client area stay
    // negative.
    hit.pt = {static_cast<short>(LOWORD(Point)), static_cast<short>(HIWORD(Point))};
    ListView_SubItemHitTest(grid, &hit);
    // Moves within one cell change nothing, so the tip is not reset on every mouse move.
    if (hit.iItem == item && hit.iSubItem == subItem)
        return;
    item = hit.iItem;
    subItem = hit.iSubItem;
    if (!tip)
        return;
    // Turned off and on, the tip shows again after the usual delay and asks for its text anew.
    SendMessageW(tip, TTM_ACTIVATE, FALSE, 0);
    SendMessageW(tip, TTM_ACTIVATE, TRUE, 0);
}

bool GridCellTips::HandleNotify(NMHDR& Header)
{
    if (!tip || Header.hwndFrom != tip || Header.code != TTN_GETDISPINFOW)
        return false;
    auto& info = reinterpret_cast<NMTTDISPINFOW&>(Header);
    // The text lives in a member because the tip reads lpszText after this returns; off any item
    // it is empty.
    text = item < 0 ? std::wstring() : Widen(SourceCellTip(list, subItem, item + SourceList::FixedRows()));
    info.lpszText = text.data();
    // A null hinst makes the tip read lpszText as a string and not as a resource number.
    info.hinst = nullptr;
    return true;
}

} // namespace splicora::win32
