// The files and folders named on the program's command line, which "Open with" in Explorer fills.
#pragma once

#include <string>
#include <vector>

namespace splicora::win32
{

// Every argument after the program's own path, as a full path; nothing else is read from it.
std::vector<std::string> CommandLinePaths(const wchar_t* CommandLine);

} // namespace splicora::win32
