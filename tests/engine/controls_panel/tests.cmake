# The panel under test is the sample's own, as packed. Its pictures are left in the build folder.
add_dependencies(${name} sample)
target_compile_definitions(${name} PRIVATE BUILD_FOLDER="${PROJECT_BINARY_DIR}")
# Once more in a real window, on an X server of its own. There a skip, for want of a display, is a failure.
add_test(NAME engine/controls_panel/in_a_window
         COMMAND ${PROJECT_SOURCE_DIR}/tests/support/on_own_display $<TARGET_FILE:${name}>
                 --gtest_filter=PanelTest.WorksInARealWindow)
set_tests_properties(engine/controls_panel/in_a_window PROPERTIES FAIL_REGULAR_EXPRESSION "SKIPPED")
