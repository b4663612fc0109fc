rivod_use(${name} luajit)
# The baselines are the libraries' own functions, in a plain machine.
target_link_libraries(${name} PRIVATE lua5.1-cjson lua5.1-lpeg)
