rivod_use(rivod_engine sdl2)
