// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the process settings, the dialog language, the application object, the main and progress windows,
// the files named on the command line, the event loop.
#include "application.h"
#include "command_line_paths.h"
#include "file_dialogs.h"
#include "link_label.h"
#include "main_window.h"
#include "merge_window.h"
#include "message_boxes.h"
#include "path_order.h"
#include "platform.h"
#include "start_up_settings.h"

#include <QIcon>
#include <QTimer>

int main(int argc, char** argv)
{
    using namespace splicora;

    // A file-size limit then fails the write ("Disk full") instead of ending the program.
    platform::IgnoreFileSizeLimitSignal();
    ApplyStartUpSettings();

    SplicoraApplication application(argc, argv);
    application.setWindowIcon(QIcon(QStringLiteral(":/icons/splicora.svg")));

    QtBoxes boxes;
    QtDialogs dialogs;
    QtPathCollation collation;
    DesktopLinks links;
    SystemClock clock;
    const Ports ports{boxes, dialogs, collation, links, clock};

    // Order matters: the progress window copies the main window's caption as it is created.
    MainWindow mainWindow(ports);
    MergeWindow mergeWindow(ports, &mainWindow);
    mainWindow.SetMergeWindow(&mergeWindow);

    mainWindow.show();
    // Files and folders given to the program ("Open with"): one batch, as a drop, once the window shows.
    QTimer::singleShot(0, &mainWindow, [&mainWindow, paths = CommandLinePaths({argv + 1, argv + argc})] {
        mainWindow.Intake().AddDroppedPaths(paths);
    });
    const int result = application.exec();
    return result;
}
