rivod_use(${name} cpp-httplib)
# The FTP peer is the sample's report server.
target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tools/serve/report_server.cpp)
target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tools)
