target_compile_definitions(${name} PRIVATE PICTURE_FOLDER="${PROJECT_BINARY_DIR}/pictures")
