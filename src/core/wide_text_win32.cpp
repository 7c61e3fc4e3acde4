#include "wide_text_win32.h"

#include <climits>
#include <cwchar>
#include <windows.h>

namespace splicora::win32
{

std::wstring Widen(const std::string& Text)
{
    if (Text.empty() || Text.size() > INT_MAX)
        return {};
    const int length = static_cast<int>(Text.size());
    const int needed = MultiByteToWideChar(CP_UTF8, 0, Text.data(), length, nullptr, 0);
    if (needed <= 0)
        return {};
    std::wstring result(static_cast<std::size_t>(needed), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Text.data(), length, result.data(), needed);
    return result;
}

std::string Narrow(const wchar_t* Text)
{
    const std::size_t size = std::wcslen(Text);
    if (size == 0 || size > INT_MAX)
        return {};
    const int length = static_cast<int>(size);
    const int needed = WideCharToMultiByte(CP_UTF8, 0, Text, length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return {};
    std::string result(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text, length, result.data(), needed, nullptr, nullptr);
    return result;
}

std::string Narrow(const std::wstring& Text)
{
    return Narrow(Text.c_str());
}

} // namespace splicora::win32
