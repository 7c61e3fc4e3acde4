// The files and folders named on the program's command line, which the menu entry's %F fills
// ("Open with" in a file manager).
#pragma once

#include <string>
#include <vector>

namespace splicora
{

// Every argument after the program's own path (Qt's own options already taken out by the
// application object), as a full path: a relative one is taken against the current folder.
// Nothing else is read from the command line.
std::vector<std::string> CommandLinePaths(int argc, char** argv);

} // namespace splicora
