# Shared compile settings and helpers for every Deepvault target.

# Rules compute in single precision and must give the same results on every machine.
add_compile_options(-ffp-contract=off)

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

# Each layer sees only its own folder and the layers below it: the include root of a layer is a folder
# in the build tree that holds a single link to the layer's sources.
function(deepvault_include_root target layer)
    set(root "${CMAKE_BINARY_DIR}/include/${layer}")
    file(MAKE_DIRECTORY "${root}")
    if(NOT EXISTS "${root}/${layer}")
        file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${layer}" "${root}/${layer}" SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC "${root}")
endfunction()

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
endfunction()
