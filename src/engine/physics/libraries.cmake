# The double-precision build, because in single precision a ray can land a centimetre off a large collider.
# Only one file sees its headers, so its flags are kept to that file.
pkg_check_modules(bullet REQUIRED QUIET bullet-float64)
list(TRANSFORM bullet_INCLUDE_DIRS PREPEND -isystem OUTPUT_VARIABLE bullet_includes)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/collision_world.cpp PROPERTIES
    COMPILE_OPTIONS "${bullet_includes};${bullet_CFLAGS_OTHER}")
target_link_libraries(rivod_engine PRIVATE BulletCollision-float64 LinearMath-float64)
