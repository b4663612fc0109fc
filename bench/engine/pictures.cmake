# The baseline is the header-only decoder that pictures were read by before.
rivod_use(${name} stb)
target_compile_definitions(${name} PRIVATE SAMPLE_PICTURES="${PROJECT_BINARY_DIR}/sample/generated/bundles")
