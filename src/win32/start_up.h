// The program's start: dialog language, About page, the application object, the three windows in
// their order, then the message loop until the main window closes.
#pragma once

#include "system_ports.h"

namespace splicora::win32
{

// Returns the exit code of the message loop.
int RunProgram();

// The three windows over Ports and the message loop. A window that cannot be made ends in the
// standard error box (through Ports' boxes) and exit code 1, never in a process without a window.
int RunWindows(const Ports& SystemPorts);

} // namespace splicora::win32
