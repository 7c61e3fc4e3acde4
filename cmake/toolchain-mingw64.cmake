# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64); tests run under Wine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(SPLICORA_MINGW_TRIPLE x86_64-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-common.cmake")
