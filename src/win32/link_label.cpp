// SPDX-License-Identifier: GPL-3.0-or-later
#include "link_label.h"

#include "wide_text_win32.h"
#include "window_base.h"

namespace splicora::win32
{

LinkLabel::LinkLabel(HWND Label, LinkPort& Links, std::function<std::string(const std::string&)> Target)
    : label(Label), links(Links), target(std::move(Target))
{
}

bool LinkLabel::HandleParentMessage(UINT Message, WPARAM WParam, LPARAM LParam, LRESULT& Result)
{
    switch (Message) {
    case WM_COMMAND:
        // Only clicks on this label count; the label needs SS_NOTIFY to send STN_CLICKED.
        if (reinterpret_cast<HWND>(LParam) != label || HIWORD(WParam) != STN_CLICKED)
            return false;
        // The shell's answer is not looked at: a link that cannot be opened does nothing visible.
        links.OpenLink(target ? target(WindowText(label)) : WindowText(label));
        Result = 0;
        return true;
    case WM_CTLCOLORSTATIC: {
        if (reinterpret_cast<HWND>(LParam) != label)
            return false;
        const auto dc = reinterpret_cast<HDC>(WParam);
        // Blue text on a transparent background over the button-face brush, so the label matches
        // the window around it.
        SetTextColor(dc, RGB(0, 0, 255));
        SetBkMode(dc, TRANSPARENT);
        // A system colour brush is shared and must not be deleted.
        Result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        return true;
    }
    case WM_SETCURSOR:
        // For WM_SETCURSOR, WParam is the window under the cursor.
        if (reinterpret_cast<HWND>(WParam) != label)
            return false;
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        // TRUE stops further cursor handling, so the hand stays.
        Result = TRUE;
        return true;
    }
    return false;
}

} // namespace splicora::win32
