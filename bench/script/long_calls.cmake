rivod_use(${name} luajit)
# The baselines are the library's own encoder, in a plain machine.
target_link_libraries(${name} PRIVATE lua5.1-cjson)
