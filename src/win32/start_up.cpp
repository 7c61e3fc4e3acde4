#include "start_up.h"

#include "application.h"
#include "command_line.h"
#include "dialog_texts.h"
#include "main_window.h"
#include "merge_window.h"
#include "preview_window.h"
#include "system_ports.h"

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
    OleSession() : ready(SUCCEEDED(OleInitialize(nullptr))) {}
    ~OleSession()
    {
        if (ready)
            OleUninitialize();
    }
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;

private:
    bool ready;
};

int RunMessageLoop(MainWindow& Main)
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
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

int RunProgram()
{
    DetectLanguage();
    AboutPage = "splicora";

    OleSession ole;
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);

    MessageBoxPort boxes;
    CommonDialogPort dialogs;
    LocaleCollation collation;
    ShellLinkPort links;
    SystemClock clock;
    const Ports ports{boxes, dialogs, collation, links, clock};
    application::SetErrorBoxes(&boxes);

    try {
        MainWindow main(ports);
        MergeWindow merge(main.Handle(), ports);
        PreviewWindow preview(main.Handle());
        main.SetMergeWindow(&merge);
        ShowWindow(main.Handle(), SW_SHOWDEFAULT);
        // Files and folders given to the program ("Open with"): one batch, as a drop.
        main.Intake().AddDroppedPaths(CommandLinePaths(GetCommandLineW()));
        return RunMessageLoop(main);
    } catch (const std::exception& error) {
        application::ReportError(error.what());
    }
    return 1;
}

} // namespace splicora::win32
