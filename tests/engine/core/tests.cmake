# A C library that takes a refusal, and one that is not known to.
rivod_use(${name} zlib sdl2)
