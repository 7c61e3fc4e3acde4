// The program's start: dialog language, About page, the application object, the three windows in
// their order, the files named on the command line, then the message loop until the main window
// closes.
#pragma once

namespace splicora::win32
{

// Returns the exit code of the message loop.
int RunProgram();

} // namespace splicora::win32
