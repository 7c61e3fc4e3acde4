// SPDX-License-Identifier: GPL-3.0-or-later
// Where a secondary window opens: over the main window, on the main window's monitor.
#pragma once

#include <windows.h>

namespace splicora::win32
{

// Moves Window so that it is centred over Owner and lies inside the work area of the monitor
// Owner is on (its top-left corner first, where the window is larger than the work area).
// Without an owner, centred in the work area of the primary monitor.
void CentreOverOwner(HWND Window, HWND Owner);

} // namespace splicora::win32
