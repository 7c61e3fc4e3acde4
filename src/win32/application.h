// SPDX-License-Identifier: GPL-3.0-or-later
// What the program's windows share: the module instance, the main window, the application icon,
// and the window a box or dialog belongs to.
#pragma once

#include "ports.h"

#include <string>
#include <windows.h>

namespace splicora::win32::application
{

HINSTANCE Instance();

// The first window created at start-up; closing it ends the program.
HWND MainWindow();
void SetMainWindow(HWND Window);

// The program's icon at Size pixels (shared, not to be destroyed).
HICON Icon(int Size);

// The owner of a modal box or dialog: this thread's active window, else the main window.
HWND ModalOwner();

// The boxes the standard error box goes through: the system's message boxes unless a test sets its own.
void SetErrorBoxes(BoxPort* Boxes);
// The application's standard error box for an error that escaped a handler.
void ReportError(const std::string& Message);

} // namespace splicora::win32::application
