# Some tests look at the Lua stack itself.
rivod_use(${name} luajit)
# Some tests compare with the libraries' own functions.
target_link_libraries(${name} PRIVATE lua5.1-cjson lua5.1-lpeg lua5.1-socket)
