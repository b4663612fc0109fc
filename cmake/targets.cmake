# The precompiled header is built by hand: CMake's own names absolute paths, which would keep checkouts from sharing
# ccache. The .sum file stands for it in ccache's hash, since two builds of one header never have the same bytes.
set(precompiled ${PROJECT_BINARY_DIR}/precompiled/precompiled.h)
configure_file(${CMAKE_CURRENT_LIST_DIR}/precompiled.h ${precompiled} COPYONLY)
file(MD5 ${precompiled} precompiled_sum)
file(CONFIGURE OUTPUT ${precompiled}.gch.sum CONTENT "${precompiled_sum} ${CMAKE_CXX_FLAGS}")
separate_arguments(precompiled_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
# g++ keeps the header's mark in what ccache preprocesses; clang finds the .gch beside the header by itself, and ccache
# can share what was built with it only if it holds no time stamp.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(precompiled_make -Xclang -fno-pch-timestamp)
    set(precompiled_use)
else()
    set(precompiled_make)
    set(precompiled_use -fpch-preprocess)
endif()
add_custom_command(OUTPUT ${precompiled}.gch DEPENDS ${precompiled}
    COMMAND ${CMAKE_CXX_COMPILER} ${precompiled_flags} ${precompiled_make} -std=c++20 -pthread -x c++-header
            ${precompiled} -o ${precompiled}.gch)
add_custom_target(precompiled_header DEPENDS ${precompiled}.gch)

function(rivod_common_options target)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${target} PRIVATE -pthread ${precompiled_use} "SHELL:-include precompiled/precompiled.h")
    add_dependencies(${target} precompiled_header)
endfunction()

# rivod_use(<target> <pkg-config name>...) links system libraries. Their headers stay private to the target.
function(rivod_use target)
    foreach(package ${ARGN})
        if(NOT TARGET PkgConfig::${package})
            pkg_check_modules(${package} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
        endif()
        target_link_libraries(${target} PRIVATE PkgConfig::${package})
    endforeach()
endfunction()

# rivod_floor(<name> <floor it stands on>...) makes the library rivod_<name> of every source below the current folder.
function(rivod_floor name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(rivod_${name} STATIC ${sources})
    rivod_common_options(rivod_${name})
    set(floors ${name})
    foreach(lower ${ARGN})
        if(TARGET rivod_${lower})
            target_link_libraries(rivod_${name} PUBLIC rivod_${lower})
            get_target_property(below rivod_${lower} RIVOD_FLOORS)
            list(APPEND floors ${below})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES floors)
    set_target_properties(rivod_${name} PROPERTIES RIVOD_FLOORS "${floors}")
endfunction()

# rivod_program(<name> SOURCES <file>... FLOORS <floor>...) links the floors and those under them whole, because
# components and asset kinds register themselves and are then reached by name only.
function(rivod_program name)
    cmake_parse_arguments(arg "" "" "SOURCES;FLOORS" ${ARGN})
    add_executable(${name} ${arg_SOURCES})
    rivod_common_options(${name})
    target_link_libraries(${name} PRIVATE Threads::Threads)
    if(CMAKE_CXX_FLAGS MATCHES "sanitize=address")
        target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/leak_check.cpp)
    endif()
    foreach(floor ${arg_FLOORS})
        target_link_libraries(${name} PRIVATE rivod_${floor})
        get_target_property(floors rivod_${floor} RIVOD_FLOORS)
        foreach(whole ${floors})
            set_property(TARGET ${name} PROPERTY LINK_LIBRARY_OVERRIDE_rivod_${whole} WHOLE_ARCHIVE)
        endforeach()
    endforeach()
endfunction()

# Scripts arrive from file servers, so the Lua library must survive whatever they do. The 2.1.0-beta3 snapshot of
# Debian's libluajit-5.1 does not: when the stack overflows as compiled code hands back to the interpreter, it runs the
# error handler on frames it has not yet written back, and a script that reads them ends the process. Its maintained
# branch, libluajit2-5.1, has the same interface and not that fault; of the two, only it declares lua_resetthread.
pkg_check_modules(luajit REQUIRED QUIET IMPORTED_TARGET GLOBAL luajit)
include(CheckCXXSymbolExists)
set(CMAKE_REQUIRED_INCLUDES ${luajit_INCLUDE_DIRS})
set(CMAKE_REQUIRED_LIBRARIES ${luajit_LINK_LIBRARIES})
set(CMAKE_REQUIRED_QUIET ON)
check_cxx_symbol_exists(lua_resetthread lua.hpp RIVOD_LUAJIT_MAINTAINED)
unset(CMAKE_REQUIRED_INCLUDES)
unset(CMAKE_REQUIRED_LIBRARIES)
unset(CMAKE_REQUIRED_QUIET)
if(NOT RIVOD_LUAJIT_MAINTAINED)
    # Only a success is remembered, so that the next configuration looks again once the package is replaced.
    unset(RIVOD_LUAJIT_MAINTAINED CACHE)
    message(FATAL_ERROR "The Lua library found is the 2.1.0-beta3 snapshot, which a script can crash. Install "
                        "libluajit2-5.1-dev in its place (./dev does).")
endif()
