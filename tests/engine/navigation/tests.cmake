target_compile_definitions(${name} PRIVATE PICTURE_FOLDER="${PROJECT_BINARY_DIR}/pictures")
# One errand uses the sample's generated art.
add_dependencies(${name} sample)
target_compile_definitions(${name} PRIVATE BUILD_FOLDER="${PROJECT_BINARY_DIR}")
