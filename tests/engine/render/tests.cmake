target_compile_definitions(${name} PRIVATE SAMPLE_FOLDER="${PROJECT_SOURCE_DIR}/sample")
rivod_use(${name} libjpeg zlib)
