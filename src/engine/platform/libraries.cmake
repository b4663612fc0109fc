rivod_use(rivod_engine libcurl libsecret-1 sdl2)
