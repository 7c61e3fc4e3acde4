// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 <-> UTF-16 for the wide (W) Win32 calls.
#pragma once

#include <string>

namespace splicora::win32
{

// The 8-bit side is WTF-8: UTF-8 that also carries unpaired surrogates (three bytes each), so
// every UTF-16 name the system gives, valid or not, comes back unchanged. Bytes that form no
// sequence become U+FFFD. The whole text is converted, embedded NULs included.
std::wstring Widen(const std::string& Text);
std::string Narrow(const std::wstring& Text);
// Up to the terminating NUL.
std::string Narrow(const wchar_t* Text);

} // namespace splicora::win32
