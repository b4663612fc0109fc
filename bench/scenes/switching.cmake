find_package(GTest REQUIRED)
target_link_libraries(${name} PRIVATE GTest::gmock)
