# Unity batches: a target's sources compiled a few at a time, each batch one generated file that
# includes them, so the headers they share are parsed once per batch instead of once per file.
#
# The batch files include their sources by paths relative to the batch file itself, so a batch reads
# the same in any checkout and the compiler cache's direct mode hits from a fresh clone (CMake's own
# unity files name their sources by absolute paths). Batches follow the layer clusters of
# tools/layers.txt and, within one, the sorted paths: a batch never mixes two clusters, and a file
# added to one cluster reshuffles only that cluster's batches.
#
# A source is compiled on its own when it is listed in cmake/UnityAlone.txt, when it has a
# `using namespace` at file level (the directive would reach every source after it in the batch), or
# when it has SKIP_UNITY_BUILD_INCLUSION or compile settings of its own (COMPILE_DEFINITIONS,
# COMPILE_OPTIONS, COMPILE_FLAGS, INCLUDE_DIRECTORIES).

option(DEEPVAULT_UNITY "Compile sources in unity batches" ON)
set(DEEPVAULT_UNITY_BATCH 8 CACHE STRING "Sources in one unity batch")

set(_deepvault_unity_alone_file "${CMAKE_CURRENT_LIST_DIR}/UnityAlone.txt")
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_deepvault_unity_alone_file}")
file(STRINGS "${_deepvault_unity_alone_file}" _deepvault_unity_alone REGEX "^[^#]")
list(TRANSFORM _deepvault_unity_alone STRIP)

function(deepvault_unity target)
    if(NOT DEEPVAULT_UNITY OR DEEPVAULT_UNITY_BATCH LESS 2)
        return()
    endif()
    # The engine's hot paths (transforms, layout, physics) lean on small inline maths; in a batch, the
    # compiler's growth limits for a large unit stop inlining them and a battle frame gets about a fifth
    # slower. An optimised build compiles the engine file by file.
    if(target STREQUAL "deepvault_engine" AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(alone "")
    set(keys "")
    foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" NORMALIZE OUTPUT_VARIABLE path)
        set(own FALSE)
        if(NOT path MATCHES "\\.cpp$")
            set(own TRUE)
        else()
            foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS
                             INCLUDE_DIRECTORIES)
                get_source_file_property(value "${path}" ${property})
                if(value)
                    set(own TRUE)
                endif()
            endforeach()
        endif()
        file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${path}")
        if(NOT own)
            if(rel IN_LIST _deepvault_unity_alone)
                set(own TRUE)
            else()
                file(STRINGS "${path}" directive REGEX "^using namespace " LIMIT_COUNT 1)
                if(directive)
                    set(own TRUE)
                endif()
            endif()
        endif()
        if(own)
            list(APPEND alone "${source}")
            continue()
        endif()
        # src/battle/x.cpp, tests/battle/xTest.cpp and bench/battle/x.cpp all batch as "battle".
        string(REGEX MATCH "^[^/]+/(.*)$" under "${rel}")
        set(under "${CMAKE_MATCH_1}")
        deepvault_cluster_of("${under}" key)
        if(key STREQUAL "")
            string(REGEX REPLACE "/.*" "" key "${under}")
        endif()
        if(NOT key IN_LIST keys)
            list(APPEND keys "${key}")
            set(members_${key} "")
        endif()
        list(APPEND members_${key} "${path}")
    endforeach()

    set(dir "${CMAKE_CURRENT_BINARY_DIR}/unity/${target}")
    set(batches "")
    foreach(key IN LISTS keys)
        list(SORT members_${key})
        list(LENGTH members_${key} count)
        set(index 0)
        set(number 0)
        while(index LESS count)
            math(EXPR number "${number} + 1")
            math(EXPR last "${index} + ${DEEPVAULT_UNITY_BATCH} - 1")
            if(last GREATER_EQUAL count)
                math(EXPR last "${count} - 1")
            endif()
            set(batch "${dir}/${key}-${number}.cpp")
            set(content "// Unity batch ${number} of the ${key} sources of ${target} (cmake/Unity.cmake).\n")
            foreach(at RANGE ${index} ${last})
                list(GET members_${key} ${at} path)
                file(RELATIVE_PATH rel "${dir}" "${path}")
                string(APPEND content "#include \"${rel}\"\n")
            endforeach()
            # Written only when it changes, so a new configure run rebuilds nothing by itself.
            file(CONFIGURE OUTPUT "${batch}" CONTENT "${content}" @ONLY)
            list(APPEND batches "${batch}")
            math(EXPR index "${last} + 1")
        endwhile()
    endforeach()
    # GCC takes the sources a batch includes for headers, and warns on a header's type that holds one
    # of the file's own (anonymous-namespace) types, which is harmless in a source.
    if(batches)
        set_source_files_properties(${batches} PROPERTIES COMPILE_OPTIONS
            "$<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>")
    endif()
    set_property(TARGET ${target} PROPERTY SOURCES ${alone} ${batches})
endfunction()
