# Some tests look at the Lua stack itself.
rivod_use(${name} luajit)
# The cjson tests compare with the library's own encoder.
target_link_libraries(${name} PRIVATE lua5.1-cjson)
