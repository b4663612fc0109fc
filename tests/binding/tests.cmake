target_compile_definitions(${name} PRIVATE RIVOD_SWEEP_SCRIPT="${PROJECT_SOURCE_DIR}/tests/binding/sweep.lua")
