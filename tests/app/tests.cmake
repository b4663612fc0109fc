add_dependencies(${name} sample)
target_compile_definitions(${name} PRIVATE RIVOD_PACKAGE="${PROJECT_BINARY_DIR}/sample/package")
