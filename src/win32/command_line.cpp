#include "command_line.h"

#include "wide_text_win32.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace splicora::win32
{

namespace
{

// A relative path is taken against the folder the program was started in, before any dialog moves it.
std::wstring FullPath(const std::wstring& Path)
{
    const DWORD size = GetFullPathNameW(Path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return Path;
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(Path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size)
        return Path;
    full.resize(length);
    return full;
}

} // namespace

std::vector<std::string> CommandLinePaths(const wchar_t* CommandLine)
{
    std::vector<std::string> paths;
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(CommandLine, &count);
    if (!arguments)
        return paths;
    for (int i = 1; i < count; ++i) {
        if (arguments[i][0] != L'\0')
            paths.push_back(Narrow(FullPath(arguments[i])));
    }
    LocalFree(arguments);
    return paths;
}

} // namespace splicora::win32
