# The panel under test is the sample's own, as packed. Its pictures are left in the build folder.
add_dependencies(${name} sample)
target_compile_definitions(${name} PRIVATE BUILD_FOLDER="${PROJECT_BINARY_DIR}")
# Once more in a real window, on an X server of its own.
add_test(NAME engine/controls_panel/in_a_window
         COMMAND xvfb-run -a -s "-screen 0 1600x900x24" $<TARGET_FILE:${name}> --gtest_filter=PanelTest.WorksInARealWindow)
