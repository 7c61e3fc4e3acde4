// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_placement.h"

#include "screen_placement.h"

namespace splicora::win32
{

void CentreOverOwner(HWND Window, HWND Owner)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // The owner picks the monitor when there is one, otherwise the window itself does.
    // MONITOR_DEFAULTTONEAREST means a window lying off every monitor still gets the nearest one's
    // work area.
    GetMonitorInfoW(MonitorFromWindow(Owner ? Owner : Window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    RECT frame, over;
    GetWindowRect(Window, &frame);
    // The target falls back to the work area when there is no owner or when the owner's rectangle
    // cannot be read.
    if (!Owner || !GetWindowRect(Owner, &over))
        over = work;
    // ScreenRect takes an origin and a size, so the right and bottom edges become a width and a
    // height.
    const auto rect = [](const RECT& Rect) {
        return ScreenRect{Rect.left, Rect.top, Rect.right - Rect.left, Rect.bottom - Rect.top};
    };
    const ScreenPoint place =
        CentredInside(frame.right - frame.left, frame.bottom - frame.top, rect(over), rect(work));
    // Because of SWP_NOSIZE, the zero width and height are ignored and only the position changes.
    SetWindowPos(Window, nullptr, place.X, place.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace splicora::win32
