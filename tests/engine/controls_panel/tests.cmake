# The panel under test is the sample's own, as packed. Its pictures are left in the build folder.
add_dependencies(${name} sample)
target_compile_definitions(${name} PRIVATE BUILD_FOLDER="${PROJECT_BINARY_DIR}")
