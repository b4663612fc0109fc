target_compile_definitions(${name} PRIVATE RIVOD_SWEEP_SCRIPT="${PROJECT_SOURCE_DIR}/tests/binding/sweep.lua")
# Some tests run the collector inside the host's own work.
rivod_use(${name} luajit)
