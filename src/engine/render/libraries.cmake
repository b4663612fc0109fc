rivod_use(rivod_engine sdl2 glesv2 stb zlib libpng libjpeg)

# The standard shaders and their includes are compiled into the program.
file(GLOB shader_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/shaders/*)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${shader_files})
set(shader_lookups "")
foreach(shader_file ${shader_files})
    get_filename_component(shader_name ${shader_file} NAME)
    file(READ ${shader_file} shader_text)
    string(APPEND shader_lookups "    if (fileName == \"${shader_name}\") return R\"glsl(${shader_text})glsl\";\n")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/embedded_shaders.cpp.in embedded_shaders.cpp @ONLY)
target_sources(rivod_engine PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/embedded_shaders.cpp)
