rivod_use(${name} cpp-httplib)
target_compile_definitions(${name} PRIVATE RIVOD_SAMPLE="${PROJECT_SOURCE_DIR}/sample")
