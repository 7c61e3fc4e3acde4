# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file of the front layer includes anything but the C++ standard library, the core
# or the front layer itself: no toolkit and no system header may reach it.
# Usage: cmake -DFRONT_DIR=... -DCORE_DIR=... -P check_front_includes.cmake
file(GLOB front_files "${FRONT_DIR}/*.h" "${FRONT_DIR}/*.cpp")
set(failures "")
foreach(path IN LISTS front_files)
    file(STRINGS "${path}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        if(line MATCHES "<([^>]+)>")
            # Standard headers have plain lower-case names without an extension or a folder.
            if(NOT CMAKE_MATCH_1 MATCHES "^[a-z_]+$")
                string(APPEND failures "${path}: ${line}\n")
            endif()
        elseif(line MATCHES "\"([^\"]+)\"")
            set(name "${CMAKE_MATCH_1}")
            if(name MATCHES "_win32\\.h$" OR NOT (EXISTS "${FRONT_DIR}/${name}" OR EXISTS "${CORE_DIR}/${name}"))
                string(APPEND failures "${path}: ${line}\n")
            endif()
        else()
            string(APPEND failures "${path}: ${line}\n")
        endif()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "The front layer includes headers from outside the core and the standard library:\n${failures}")
endif()
list(LENGTH front_files count)
message(STATUS "${count} front files include only the core and the standard library")
