// SPDX-License-Identifier: GPL-3.0-or-later
// The system calls a replace on Windows is made of, open to the tests: each failure of ReplaceFileW
// and of the moves that finish or undo it can then be played, which no real volume does on request.
#pragma once

#include <windows.h>

namespace splicora::win32
{

struct ReplaceCalls {
    decltype(&ReplaceFileW) Replace = &ReplaceFileW;
    decltype(&MoveFileExW) Move = &MoveFileExW;
    decltype(&DeleteFileW) Delete = &DeleteFileW;
};

// The calls platform::ReplaceFileWith makes. A test that swaps them puts the system's back.
ReplaceCalls& CurrentReplaceCalls();

} // namespace splicora::win32
