rivod_use(${name} protobuf cpp-httplib)
