#include "command_line.h"

#include "platform.h"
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
    for (int i = 1; i < count; ++i) {
        // A relative path is taken against the folder the program was started in, before any dialog moves it.
        if (arguments[i][0] != L'\0')
            paths.push_back(platform::FullPath(Narrow(arguments[i])));
    }
    LocalFree(arguments);
    return paths;
}

} // namespace splicora::win32
