// SPDX-License-Identifier: GPL-3.0-or-later
// Hands a link to the desktop through the shell.
#include "platform.h"
#include "wide_text_win32.h"

#include <cstdint>

// shellapi.h needs the types of windows.h first.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace splicora
{

namespace
{

// ShellExecuteW answers with a number above this when it accepted the request, an error code up to it.
constexpr std::uintptr_t HighestShellError = 32;

} // namespace

bool ShellOpen(const std::string& Target)
{
    const HINSTANCE result =
        ShellExecuteW(nullptr, L"open", win32::Widen(Target).c_str(), L"", L"", SW_SHOWNORMAL);
    return reinterpret_cast<std::uintptr_t>(result) > HighestShellError;
}

} // namespace splicora
