# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the MinGW-w64 toolchain files, which set SPLICORA_MINGW_TRIPLE and CMAKE_SYSTEM_PROCESSOR.
set(CMAKE_SYSTEM_NAME Windows)

# The -posix variant: std::thread and std::mutex work, which GoogleTest expects.
set(CMAKE_C_COMPILER ${SPLICORA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SPLICORA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SPLICORA_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SPLICORA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything static, so the .exe files run under Wine without looking for the compiler's DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# ctest and try_run start the .exe files through Wine, with a prefix inside the build folder.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh")
