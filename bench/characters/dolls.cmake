find_package(GTest REQUIRED)
target_link_libraries(${name} PRIVATE GTest::gmock)
target_compile_definitions(${name} PRIVATE RIVOD_SAMPLE_CONTENT="${PROJECT_SOURCE_DIR}/sample/content")
