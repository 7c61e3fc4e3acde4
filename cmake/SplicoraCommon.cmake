# SPDX-License-Identifier: GPL-3.0-or-later
# Settings every Splicora target shares: link splicora_common and nothing else needs repeating.
add_library(splicora_common INTERFACE)
target_compile_features(splicora_common INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
# Only for the compilers: the Windows resource compiler reads the same targets' flags.
target_compile_options(splicora_common INTERFACE "$<$<COMPILE_LANGUAGE:C,CXX>:-Wall;-Wextra;-pedantic;-Werror>")
target_compile_definitions(splicora_common INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_URL_CAST_FROM_STRING
    QT_USE_QSTRINGBUILDER
)
if(WIN32)
    target_compile_definitions(splicora_common INTERFACE UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN)
    # The version block and, for the program, its icon and manifest are resource scripts.
    enable_language(RC)
endif()

# Reverse-DNS id of the desktop entry and the AppStream data; the Linux program names its windows
# after it, so the desktop matches them with their menu entry.
set(SPLICORA_APP_ID "org.example.Splicora")

# The version header, shared by the code and the Windows resource script.
set(SPLICORA_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/splicora_version.h.in" "${SPLICORA_GENERATED_DIR}/splicora_version.h" @ONLY)
target_include_directories(splicora_common INTERFACE "${SPLICORA_GENERATED_DIR}")

# Gives an executable its version block: the Windows resource there, a named ELF section elsewhere.
function(splicora_embed_version target)
    if(WIN32)
        target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/resources/windows/version.rc")
    else()
        target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src/core/version_block_posix.cpp")
    endif()
endfunction()

# Runs a test in the language Lang alone: LANG set, every LC_ variable that would override it
# emptied, so texts do not follow the machine's settings. Further NAME=value pairs join them.
function(splicora_test_locale test lang)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
        "LANG=${lang}" "LC_ALL=" "LC_MESSAGES=" "LC_NUMERIC=" "LC_TIME=" ${ARGN})
endfunction()

# Lets the tests named read the MPEG streams tests/front/write_mpeg_streams.sh writes: the fixture
# of tests/front writes them on the host before the first of them starts; a Windows test program
# finds the folder through Wine's drive Z:, the host's root.
function(splicora_use_mpeg_streams)
    set(folder "${CMAKE_BINARY_DIR}/test-streams")
    if(WIN32 AND CMAKE_CROSSCOMPILING)
        set(folder "Z:${folder}")
    endif()
    set_property(TEST ${ARGN} APPEND PROPERTY FIXTURES_REQUIRED mpeg_streams)
    set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT "SPLICORA_TEST_STREAMS=${folder}")
endfunction()

# One GoogleTest executable per source file, linked with Support and registered as Area.name, in
# the C locale.
function(splicora_add_gtests area support)
    foreach(source IN LISTS ARGN)
        get_filename_component(name "${source}" NAME_WE)
        add_executable(${name} "${source}")
        target_link_libraries(${name} PRIVATE ${support})
        splicora_embed_version(${name})
        add_test(NAME ${area}.${name} COMMAND ${name})
        set_tests_properties(${area}.${name} PROPERTIES TIMEOUT 600)
        splicora_test_locale(${area}.${name} C.UTF-8)
    endforeach()
endfunction()
