// SPDX-License-Identifier: GPL-3.0-or-later
#include "start_up.h"

#include "application.h"
#include "command_line.h"
#include "main_window.h"
#include "merge_window.h"
#include "start_up_settings.h"

#include <commctrl.h>
#include <exception>
#include <ole2.h>

namespace splicora::win32
{

namespace
{

// COM on the GUI thread (the folder browser and the taskbar need it), for the whole run.
class OleSession
{
public:
    // OleUninitialize runs only after a successful OleInitialize; S_FALSE (COM already set up on
    // this thread) counts as success, and it too needs its matching uninitialize.
    OleSession() : ready(SUCCEEDED(OleInitialize(nullptr))) {}
    ~OleSession()
    {
        if (ready)
            OleUninitialize();
    }
    // Copies are deleted so that one session can never uninitialize COM twice.
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;

private:
    bool ready;
};

int RunMessageLoop(MainWindow& Main)
{
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on failure, and either ends the loop; after
    // WM_QUIT, wParam holds the code given to PostQuitMessage.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // The main window sees each message first; then IsDialogMessageW gives Tab and arrow
        // navigation among the main window's controls.
        if (Main.PreTranslate(message))
            continue;
        if (IsDialogMessageW(Main.Handle(), &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace

int RunWindows(const Ports& SystemPorts, const std::vector<std::string>& StartPaths)
{
    // The error boxes are set before any window is made, so a window that throws is reported
    // through Ports; they are unset on the way out, so nothing keeps pointing at these ports.
    application::SetErrorBoxes(&SystemPorts.Boxes);
    int result = 1;
    try {
        // The merge window is owned by the main window, so it is made after it and destroyed
        // before it.
        MainWindow main(SystemPorts);
        MergeWindow merge(main.Handle(), SystemPorts);
        main.SetMergeWindow(&merge);
        ShowWindow(main.Handle(), SW_SHOWDEFAULT);
        main.Intake().AddDroppedPaths(StartPaths);
        result = RunMessageLoop(main);
    } catch (const std::exception& error) {
        application::ReportError(error.what());
    }
    application::SetErrorBoxes(nullptr);
    return result;
}

int RunProgram()
{
    ApplyStartUpSettings();

    // Declared before the windows are made in RunWindows, so COM stays up until every window is
    // gone.
    OleSession ole;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES |
                                                       ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    MessageBoxPort boxes;
    CommonDialogPort dialogs;
    LocaleCollation collation;
    ShellLinkPort links;
    SystemClock clock;
    // Files and folders given to the program ("Open with"): one batch, as a drop.
    return RunWindows({boxes, dialogs, collation, links, clock}, CommandLinePaths(GetCommandLineW()));
}

} // namespace splicora::win32
