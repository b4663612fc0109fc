rivod_use(${name} cpp-httplib)
