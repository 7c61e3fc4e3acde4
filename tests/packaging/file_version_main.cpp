// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the version block of the executable named on the command line, as the About box reads it,
// so the package tests can ask Windows (Wine) what an installed splicora.exe reports.
#include "file_helpers.h"
#include "wide_text_win32.h"

#include <cstdio>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fputs("usage: file_version <executable>\n", stderr);
        return 2;
    }
    const std::string version = splicora::GetFileVersionText(splicora::win32::Narrow(argv[1]));
    if (version.empty()) {
        std::fputs("no version block\n", stderr);
        return 1;
    }
    std::printf("%s\n", version.c_str());
    return 0;
}
