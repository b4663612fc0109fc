# Some tests look at the Lua stack itself.
rivod_use(${name} luajit)
