// SPDX-License-Identifier: GPL-3.0-or-later
#include "list_view_columns.h"

#include "wide_text_win32.h"

// After windows.h, which it needs.
#include <commctrl.h>

namespace splicora::win32
{

void InsertListColumn(HWND ListView, int Index, const std::string& Header, int Width,
                      ColumnAlignment Alignment)
{
    const std::wstring header = Widen(Header);
    LVCOLUMNW settings{};
    settings.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    // Any alignment but Right is left-aligned.
    settings.fmt = Alignment == ColumnAlignment::Right ? LVCFMT_RIGHT : LVCFMT_LEFT;
    settings.cx = Width;
    // LVCOLUMNW holds a non-const pointer, but inserting only reads the text, and header lives
    // past the call.
    settings.pszText = const_cast<wchar_t*>(header.c_str());
    ListView_InsertColumn(ListView, Index, &settings);
}

} // namespace splicora::win32
