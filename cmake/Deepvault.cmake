# Shared compile settings and helpers for every Deepvault target.

# The compiler cache, when ccache is installed: paths are taken relative to the source tree and the
# working folder is left out of the key, so a fresh clone in another folder hits what an earlier
# build stored. Depend mode takes the list of headers from the compiler's own dependency file, so a
# miss costs one compile, not a preprocessor run and then a compile.
option(DEEPVAULT_CCACHE "Compile through ccache when it is installed" ON)
find_program(DEEPVAULT_CCACHE_PROGRAM ccache)
if(DEEPVAULT_CCACHE AND DEEPVAULT_CCACHE_PROGRAM)
    set(launcher "${CMAKE_BINARY_DIR}/generated/ccache-launcher")
    file(WRITE "${launcher}"
        "#!/bin/sh\n"
        "export CCACHE_BASEDIR='${CMAKE_SOURCE_DIR}'\n"
        "export CCACHE_NOHASHDIR=1\n"
        "export CCACHE_DEPEND=1\n"
        ": \"\${CCACHE_MAXSIZE:=20G}\"\n"
        "export CCACHE_MAXSIZE\n"
        "exec '${DEEPVAULT_CCACHE_PROGRAM}' \"$@\"\n")
    file(CHMOD "${launcher}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
    set(CMAKE_C_COMPILER_LAUNCHER "${launcher}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${launcher}")
endif()

# Rules compute in single precision and must give the same results on every machine.
add_compile_options(-ffp-contract=off)

# lld links the large test binaries several times faster than the default linker, and with less memory.
option(DEEPVAULT_LLD "Link with lld when it is installed" ON)
find_program(DEEPVAULT_LLD_PROGRAM ld.lld)
if(DEEPVAULT_LLD AND DEEPVAULT_LLD_PROGRAM)
    add_link_options(-fuse-ld=lld)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Unity.cmake)

function(deepvault_target_settings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(DEEPVAULT_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

if(DEEPVAULT_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# A static library from a list of sources; an empty list still gives a linkable library.
function(deepvault_library target)
    set(sources ${ARGN})
    if(NOT sources)
        set(empty "${CMAKE_BINARY_DIR}/generated/${target}_empty.cpp")
        file(WRITE "${empty}" "// ${target} has no sources yet.\n")
        set(sources "${empty}")
    endif()
    add_library(${target} STATIC ${sources})
    deepvault_target_settings(${target})
    deepvault_speedups(${target})
endfunction()

# Unity batches for a target of many sources. The batches are made when the folder's CMakeLists.txt
# is done, so the per-file settings it gives after this call are seen.
function(deepvault_speedups target)
    # A deferred call reads its arguments when it runs: the target's name goes in now.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL deepvault_unity [[${target}]])")
endfunction()
