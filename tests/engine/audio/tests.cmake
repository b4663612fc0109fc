rivod_use(${name} sndfile)
