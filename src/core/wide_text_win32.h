// UTF-8 <-> UTF-16 for the wide (W) Win32 calls.
#pragma once

#include <string>

namespace splicora::win32
{

// Invalid sequences become U+FFFD; an empty text gives an empty text.
std::wstring Widen(const std::string& Text);
std::string Narrow(const std::wstring& Text);
std::string Narrow(const wchar_t* Text);

} // namespace splicora::win32
