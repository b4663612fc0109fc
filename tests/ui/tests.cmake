target_compile_definitions(${name} PRIVATE SAMPLE_BUILTIN="${PROJECT_SOURCE_DIR}/sample/content/builtin/")
