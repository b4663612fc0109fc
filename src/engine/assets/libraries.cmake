rivod_use(rivod_engine libzip)
