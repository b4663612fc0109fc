rivod_use(${name} protobuf)
