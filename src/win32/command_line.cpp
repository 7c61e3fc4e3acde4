#include "command_line.h"

#include "command_line_paths.h"
#include "wide_text_win32.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace splicora::win32
{

std::vector<std::string> CommandLinePaths(const wchar_t* CommandLine)
{
    std::vector<std::string> paths;
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(CommandLine, &count);
    if (!arguments)
        return paths;
    std::vector<std::string> given;
    for (int i = 1; i < count; ++i)
        given.push_back(Narrow(arguments[i]));
    LocalFree(arguments);
    return splicora::CommandLinePaths(given);
}

} // namespace splicora::win32
