# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-build for 32-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-i686); tests run under
# Wine's 32-bit half (the wine32 package of the i386 architecture).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(SPLICORA_MINGW_TRIPLE i686-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-common.cmake")
