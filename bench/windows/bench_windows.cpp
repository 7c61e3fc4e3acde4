// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_windows.h"

#include "application.h"

#include <commctrl.h>
#include <ole2.h>

namespace splicora::bench
{

WindowsSession::WindowsSession()
{
    OleInitialize(nullptr);
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
}

WindowsSession::~WindowsSession()
{
    OleUninitialize();
}

ProgramWindows::ProgramWindows()
{
    Main.SetMergeWindow(&Merge);
    win32::application::SetErrorBoxes(&Boxes);
    ShowWindow(Main.Handle(), SW_SHOW);
    HandleWaitingMessages();
}

ProgramWindows::~ProgramWindows()
{
    win32::application::SetErrorBoxes(nullptr);
}

void HandleWaitingMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace splicora::bench
