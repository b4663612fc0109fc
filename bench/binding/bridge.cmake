rivod_use(${name} luajit)
