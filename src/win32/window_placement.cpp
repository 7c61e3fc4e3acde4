#include "window_placement.h"

#include <algorithm>

namespace splicora::win32
{

void CentreOverOwner(HWND Window, HWND Owner)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(Owner ? Owner : Window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    RECT frame, over;
    GetWindowRect(Window, &frame);
    if (!Owner || !GetWindowRect(Owner, &over))
        over = work;
    const LONG width = frame.right - frame.left;
    const LONG height = frame.bottom - frame.top;
    const LONG left = over.left + ((over.right - over.left) - width) / 2;
    const LONG top = over.top + ((over.bottom - over.top) - height) / 2;
    SetWindowPos(Window, nullptr, std::max(work.left, std::min(left, work.right - width)),
                 std::max(work.top, std::min(top, work.bottom - height)), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace splicora::win32
