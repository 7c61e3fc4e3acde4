// SPDX-License-Identifier: GPL-3.0-or-later
// Shows a window modally: the thread's other windows take no input until it closes.
#pragma once

#include <functional>
#include <windows.h>

namespace splicora::win32
{

// Disables the thread's other top-level windows, shows Window and handles messages until
// IsDone() holds after one of them; then enables the others again, hides Window and gives the
// activation back to the window that had it. Messages are pre-translated by IsDialogMessageW,
// so Tab, Enter and Esc work as in a dialog; PreTranslate, when given, sees each message first and
// takes it by returning true.
void RunModalLoop(HWND Window, const std::function<bool()>& IsDone,
                  const std::function<bool(const MSG&)>& PreTranslate = {});

// Handles every message waiting in the thread's queue without waiting for new ones. A WM_QUIT
// is put back so the outer loop still sees it.
void HandleWaitingMessages();

} // namespace splicora::win32
