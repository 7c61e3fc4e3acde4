// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start: dialog language, About page, the application object, the three windows in
// their order, the files named on the command line, then the message loop until the main window
// closes.
#pragma once

#include "system_ports.h"

#include <string>
#include <vector>

namespace splicora::win32
{

// Returns the exit code of the message loop.
int RunProgram();

// The three windows over Ports, StartPaths added as one batch once the main window shows, and the
// message loop. A window that cannot be made ends in the standard error box (through Ports' boxes)
// and exit code 1, never in a process without a window.
int RunWindows(const Ports& SystemPorts, const std::vector<std::string>& StartPaths = {});

} // namespace splicora::win32
