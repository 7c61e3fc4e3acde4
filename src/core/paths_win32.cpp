// SPDX-License-Identifier: GPL-3.0-or-later
// Paths on Windows: what the file API is handed, full paths, device names, the executable's path.
#include "platform_win32.h"
#include "wide_text_win32.h"

#include <cstddef>
#include <cwchar>
#include <windows.h>

namespace splicora
{

using win32::Narrow;
using win32::Widen;

namespace
{

// Path made full against the current folder; unchanged when that fails. Up to 32,767 characters
// whatever the long-path setting.
std::wstring FullWidePath(const std::wstring& Path)
{
    if (Path.empty())
        return Path;
    const DWORD needed = GetFullPathNameW(Path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return Path;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(Path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed)
        return Path;
    full.resize(length);
    return full;
}

} // namespace

namespace win32
{

std::wstring SystemPath(const std::string& Path)
{
    const std::wstring path = Widen(Path);
    if (path.empty() || path.rfind(L"\\\\?\\", 0) == 0 || path.rfind(L"\\\\.\\", 0) == 0)
        return path;
    const std::wstring full = FullWidePath(path);
    if (full.rfind(L"\\\\.\\", 0) == 0)
        return full;
    if (full.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\')
        return L"\\\\?\\" + full;
    return full;
}

std::wstring WithoutLongPathPrefix(const std::wstring& Path)
{
    if (HasPrefix(Path, L"\\\\?\\UNC\\"))
        return L"\\\\" + Path.substr(8);
    if (Path.size() >= 6 && HasPrefix(Path, L"\\\\?\\") && Path[5] == L':')
        return Path.substr(4);
    return Path;
}

bool HasPrefix(const std::wstring& Text, const wchar_t* Prefix)
{
    const std::size_t length = std::wcslen(Prefix);
    return Text.size() >= length && CompareStringOrdinal(Text.c_str(), static_cast<int>(length), Prefix,
                                                         static_cast<int>(length), TRUE) == CSTR_EQUAL;
}

bool NamesFileOnVolume(const std::wstring& Rest)
{
    std::size_t rootEnd = std::wstring::npos;
    if (Rest.size() >= 2 && Rest[1] == L':' &&
        ((Rest[0] >= L'A' && Rest[0] <= L'Z') || (Rest[0] >= L'a' && Rest[0] <= L'z')))
        rootEnd = 2;
    else if (HasPrefix(Rest, L"Volume{"))
        rootEnd = Rest.find(L'}');
    if (rootEnd == std::wstring::npos)
        return false;
    if (Rest[rootEnd] == L'}')
        ++rootEnd;
    // The root's separator, then a name.
    return Rest.size() > rootEnd + 1 && (Rest[rootEnd] == L'\\' || Rest[rootEnd] == L'/') &&
           Rest.find_first_not_of(L"\\/", rootEnd) != std::wstring::npos;
}

} // namespace win32

namespace platform
{

std::string ExecutablePath()
{
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return Narrow(buffer);
        }
        // Truncated: try again with room to spare.
        buffer.resize(buffer.size() * 2);
    }
}

char PathDelimiter()
{
    return '\\';
}

std::string FullPath(const std::string& Path)
{
    return Narrow(FullWidePath(Widen(Path)));
}

bool NamesDevice(const std::string& Path)
{
    const std::wstring path = Widen(Path);
    if (win32::HasPrefix(path, L"\\\\.\\") && !win32::NamesFileOnVolume(path.substr(4)))
        return true;
    // The last part, or what follows the colon of a drive-relative "C:nul"; the system reads only
    // what comes before its first dot or colon, blanks at its end dropped.
    std::size_t start = path.find_last_of(L"\\/");
    start = start == std::wstring::npos ? 0 : start + 1;
    if (start == 0 && path.size() >= 2 && path[1] == L':')
        start = 2;
    std::wstring name = path.substr(start);
    name = name.substr(0, name.find_first_of(L".:"));
    while (!name.empty() && name.back() == L' ')
        name.pop_back();
    for (wchar_t& c : name)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    for (const wchar_t* reserved : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"})
        if (name == reserved)
            return true;
    // COM0 to COM9 and LPT0 to LPT9, the superscript digits 1 to 3 included.
    if (name.size() == 4 && (name.rfind(L"COM", 0) == 0 || name.rfind(L"LPT", 0) == 0)) {
        const wchar_t digit = name[3];
        return (digit >= L'0' && digit <= L'9') || digit == L'\u00B9' || digit == L'\u00B2' ||
               digit == L'\u00B3';
    }
    return false;
}

} // namespace platform
} // namespace splicora
