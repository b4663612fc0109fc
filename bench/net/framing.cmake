rivod_use(${name} libcrypto zlib)
