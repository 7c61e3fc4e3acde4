// SPDX-License-Identifier: GPL-3.0-or-later
// The files and folders named on the program's command line ("Open with" in a file manager),
// the same way in both programs.
#pragma once

#include <string>
#include <vector>

namespace splicora
{

// Arguments are the command line's arguments after the program's own path, in UTF-8 (on Linux,
// bytes as the system spells them). Each non-empty one as a full path, made by the platform
// layer against the current folder, before any dialog moves it.
std::vector<std::string> CommandLinePaths(const std::vector<std::string>& Arguments);

} // namespace splicora
