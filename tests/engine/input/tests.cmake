rivod_use(${name} sdl2)
