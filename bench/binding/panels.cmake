# The fixtures that pack its bundles come with the test library.
find_package(GTest REQUIRED)
target_link_libraries(${name} PRIVATE GTest::gmock)
rivod_use(${name} luajit)
