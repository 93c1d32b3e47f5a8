# Compiler settings, and the two functions that make the project's targets.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Client and server must round alike, so no multiply-add is fused.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off)
# GCC 12 reports these falsely inside the standard library once it optimises.
add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-restrict$<SEMICOLON>-Wno-maybe-uninitialized$<SEMICOLON>-Wno-use-after-free>)
include_directories(${PROJECT_SOURCE_DIR})

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    add_compile_options(-fpch-preprocess)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Only this file knows where the tree lies, so every other object is the same in any checkout.
set_source_files_properties(common/Paths.cpp PROPERTIES COMPILE_DEFINITIONS
    "VARNOTH_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\";VARNOTH_BUILD_DIR=\"${PROJECT_BINARY_DIR}\";VARNOTH_VERSION=\"${PROJECT_VERSION}\"")

set(VARNOTH_STANDARD_HEADERS <algorithm> <array> <chrono> <cmath> <filesystem> <functional> <map> <memory> <optional>
    <set> <string> <string_view> <unordered_map> <variant> <vector> <fmt/core.h>)

# varnoth_library(NAME FOLDER... [HEADERS <precompiled>...]): every source under the folders but a main.cpp.
function(varnoth_library name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" HEADERS)
    list(TRANSFORM ARG_UNPARSED_ARGUMENTS APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} STATIC ${sources})
    target_precompile_headers(${name} PRIVATE ${VARNOTH_STANDARD_HEADERS} ${ARG_HEADERS})
endfunction()

# varnoth_program(NAME MAIN LIBRARY...)
function(varnoth_program name main)
    add_executable(${name} ${main})
    target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()
