// SPDX-License-Identifier: GPL-3.0-or-later
// The files and folders named on the program's command line, which "Open with" in Explorer fills.
#pragma once

#include <string>
#include <vector>

namespace splicora::win32
{

// The command line cut into arguments, the program's own path first, by the rules programs built
// with Microsoft's run-time read it (quotes group blanks; backslashes double only before a quote),
// but for one case: inside quotes, an odd run of backslashes before a quote that ends the argument
// keeps its last backslash and the quote closes, since a path holds no quote. So "D:\" is D:\ and
// "C:\dir\" is C:\dir\, where the system's own splitting gives D:" and C:\dir".
std::vector<std::wstring> SplitCommandLine(const wchar_t* CommandLine);

// Every argument after the program's own path, as a full path; nothing else is read from it.
std::vector<std::string> CommandLinePaths(const wchar_t* CommandLine);

} // namespace splicora::win32
